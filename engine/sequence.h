#pragma once
// Timed sequences on C++20 coroutines. A behaviour starts one with start(...); it runs at once up to
// its first wait, then resumes in the frame's sequence step:
//   co_await engine::waitSeconds(1.3f);   // game time: stands still while the time scale is 0
//   co_await engine::waitRealtime(1.0f);  // real time: runs behind a paused game
//   co_await engine::nextFrame();
// A sequence can be stopped by its handle (stopping an ended or empty handle is harmless) and ends
// with its owner's destruction. Coroutine frames come from a small pool, so starting sequences in
// steady play does not reach the heap once the pool is warm.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/coroutine.h"

namespace engine {

class Behaviour;
class Scene;

struct SequenceHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0: empty
    bool empty() const { return generation == 0; }
};

enum class WaitKind : std::uint8_t { None, GameSeconds, RealSeconds, Frame };

class Sequence {
public:
    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        float remaining = 0;

        Sequence get_return_object() { return Sequence(co::coroutine_handle<promise_type>::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        static void* operator new(std::size_t size);
        static void operator delete(void* pointer, std::size_t size);
    };

    Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Sequence& operator=(Sequence&&) = delete;
    Sequence(const Sequence&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }
    co::coroutine_handle<promise_type> release() {
        auto h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    explicit Sequence(co::coroutine_handle<promise_type> h) : handle_(h) {}
    co::coroutine_handle<promise_type> handle_;
};

struct WaitAwaiter {
    WaitKind kind;
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(co::coroutine_handle<Sequence::promise_type> h) const noexcept {
        h.promise().waitKind = kind;
        h.promise().remaining = seconds;
    }
    void await_resume() const noexcept {}
};

inline WaitAwaiter waitSeconds(float seconds) { return {WaitKind::GameSeconds, seconds}; }
inline WaitAwaiter waitRealtime(float seconds) { return {WaitKind::RealSeconds, seconds}; }
inline WaitAwaiter nextFrame() { return {WaitKind::Frame, 0}; }

// Runs every started sequence; owned by the scene.
class SequenceRunner {
public:
    SequenceRunner();
    ~SequenceRunner();
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;

    SequenceHandle start(Behaviour* owner, Sequence sequence, long frame);
    void stop(SequenceHandle handle);
    bool running(SequenceHandle handle) const;
    void stopAllOf(const Behaviour* owner);
    // One step: resumes every sequence whose wait is over.
    void step(float gameSeconds, float realSeconds, long frame);
    std::size_t runningCount() const { return runningCount_; }
    void clear();

private:
    struct Entry {
        co::coroutine_handle<Sequence::promise_type> coroutine;
        Behaviour* owner = nullptr;
        std::uint32_t generation = 0;
        long startedFrame = 0;
        bool active = false;
        bool stopRequested = false;
    };
    void finish(std::uint32_t slot);
    void resume(std::uint32_t slot);
    bool isExecuting(std::uint32_t slot) const;

    std::vector<Entry> entries_;
    std::vector<std::uint32_t> order_;  // running slots in start order
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> executing_;  // slots being resumed (a sequence may start another)
    std::uint32_t nextGeneration_ = 1;
    std::size_t runningCount_ = 0;
};

}  // namespace engine
