#include "platform/desktop/frame_pacer.h"

#include <chrono>
#include <thread>

namespace platform {
namespace {

// Frames checked at a time before trusting vsync again or not.
constexpr int kVsyncWindow = 30;

}  // namespace

void FramePacer::configure(bool vsync, double refreshHz) {
    refreshHz_ = refreshHz > 0 ? refreshHz : 0;
    vsyncTrusted_ = vsync && refreshHz_ > 0;
    intervalSum_ = 0;
    intervalCount_ = 0;
}

void FramePacer::reset(double now) {
    next_ = now;
    last_ = now;
    hasLast_ = true;
}

double FramePacer::frameDone(double now, int targetFps) {
    const double interval = hasLast_ ? now - last_ : 0.0;
    last_ = now;
    hasLast_ = true;
    if (targetFps <= 0) {
        next_ = now;
        return now;
    }
    const double period = 1.0 / targetFps;

    if (vsyncTrusted_ && targetFps >= refreshHz_ * 0.97) {
        // The swap waits for the display; make sure it really did.
        intervalSum_ += interval;
        if (++intervalCount_ >= kVsyncWindow) {
            if (intervalSum_ / intervalCount_ < 0.7 / refreshHz_) vsyncTrusted_ = false;
            intervalSum_ = 0;
            intervalCount_ = 0;
        }
        next_ = now;
        return now;
    }

    next_ += period;
    // More than a frame late (a stall, a breakpoint): start afresh instead of racing to catch up.
    if (next_ < now - period) next_ = now;
    return next_;
}

void sleepUntil(double deadline, double (*clockNow)()) {
    for (;;) {
        const double remaining = deadline - clockNow();
        if (remaining <= 0) return;
        if (remaining > 0.0006)
            std::this_thread::sleep_for(std::chrono::duration<double>(remaining - 0.0004));
        else
            std::this_thread::yield();
    }
}

}  // namespace platform
