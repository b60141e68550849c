#pragma once
// Turns the real time between presented frames into whole ticks of a fixed length, so a simulation
// stepped tick by tick depends only on its inputs, whatever the display's frame rate (a recorded
// run replays exactly). The remainder carries over to the next frame; a stall runs at most
// maxTicks ticks and drops the rest, as a capped frame time would.
#include <cmath>

namespace engine {

class FixedStep {
public:
    FixedStep(double tickSeconds, int maxTicks) : tickSeconds_(tickSeconds), maxTicks_(maxTicks) {}

    double tickSeconds() const { return tickSeconds_; }

    // How many ticks to run for a frame that took realSeconds.
    int advance(double realSeconds) {
        if (realSeconds > 0) carried_ += realSeconds;
        const double whole = std::floor(carried_ / tickSeconds_);
        if (whole >= maxTicks_) {
            carried_ = 0;
            return maxTicks_;
        }
        carried_ -= whole * tickSeconds_;
        return static_cast<int>(whole);
    }

private:
    double tickSeconds_;
    int maxTicks_;
    double carried_ = 0;
};

}  // namespace engine
