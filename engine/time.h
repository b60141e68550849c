#pragma once
// Frame time: the real (unscaled) time of a frame, capped so a stall of seconds cannot teleport
// anything, and the game time, which is the unscaled time times the global time scale.

namespace engine {

struct Time {
    float deltaTime = 0;          // game seconds of this frame
    float unscaledDeltaTime = 0;  // real seconds of this frame (capped)
    float realDeltaTime = 0;      // real seconds of this frame as they passed, for readouts only
    double time = 0;              // game seconds since start
    double unscaledTime = 0;      // real seconds since start
    float timeScale = 1;          // global; 0 freezes game time
    float maximumDeltaTime = 0.1f;
    int targetFrameRate = 60;
    long frameCount = 0;
    // Set by a loop that runs frames in fixed ticks: it gives realDeltaTime the time between the
    // frames it presents itself, and advance leaves it alone.
    bool realTimeFromLoop = false;

    void advance(double unscaledSeconds) {
        double dt = unscaledSeconds < 0 ? 0 : unscaledSeconds;
        if (!realTimeFromLoop) realDeltaTime = static_cast<float>(dt);
        if (dt > maximumDeltaTime) dt = maximumDeltaTime;
        unscaledDeltaTime = static_cast<float>(dt);
        deltaTime = unscaledDeltaTime * timeScale;
        time += deltaTime;
        unscaledTime += unscaledDeltaTime;
        ++frameCount;
    }
};

}  // namespace engine
