#pragma once
// Decides when the next frame may start so the loop runs at the app's target rate: by vsync when
// the display really paces the swaps, by sleeping otherwise (no vsync, a rate below the refresh
// rate, or a display such as Xvfb that ignores the swap interval). Pure timing logic on seconds
// given by the caller; sleepUntil does the waiting.
namespace platform {

class FramePacer {
public:
    // vsync: the swap interval was set to 1. refreshHz: the monitor's rate, 0 when unknown.
    void configure(bool vsync, double refreshHz);
    // The loop starts at now.
    void reset(double now);
    // Called once per frame after the swap, at now. Returns when the next frame should start
    // (now or earlier: at once).
    double frameDone(double now, int targetFps);
    // False once the swaps were seen to come much faster than the refresh rate.
    bool vsyncTrusted() const { return vsyncTrusted_; }

private:
    bool vsyncTrusted_ = false;
    double refreshHz_ = 0;
    double next_ = 0;
    double last_ = 0;
    bool hasLast_ = false;
    double intervalSum_ = 0;
    int intervalCount_ = 0;
};

// Sleeps until the monotonic clock reads deadline (seconds, as given by clockNow), finishing the
// last fraction of a millisecond with yields so the wake-up is precise at up to a few hundred fps.
void sleepUntil(double deadline, double (*clockNow)());

}  // namespace platform
