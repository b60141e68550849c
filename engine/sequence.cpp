#include "engine/sequence.h"

#include <array>
#include <cstdlib>
#include <exception>
#include <new>

namespace engine {
namespace {

// Coroutine frames are small and short-lived; a free list per 64-byte size class keeps steady play
// off the heap. Memory is kept for reuse, never handed back.
class FramePool {
public:
    static constexpr std::size_t kClassSize = 64;
    static constexpr std::size_t kClasses = 32;  // up to 2 KiB

    void* allocate(std::size_t size) {
        const std::size_t cls = (size + kClassSize - 1) / kClassSize;
        if (cls >= kClasses) return ::operator new(size);
        if (Node* node = free_[cls]) {
            free_[cls] = node->next;
            return node;
        }
        return ::operator new(cls* kClassSize);
    }
    void release(void* pointer, std::size_t size) {
        const std::size_t cls = (size + kClassSize - 1) / kClassSize;
        if (cls >= kClasses) {
            ::operator delete(pointer);
            return;
        }
        auto* node = static_cast<Node*>(pointer);
        node->next = free_[cls];
        free_[cls] = node;
    }

private:
    struct Node {
        Node* next;
    };
    std::array<Node*, kClasses> free_{};
};

FramePool& framePool() {
    static FramePool* pool = new FramePool();  // never destroyed: frames may outlive static order
    return *pool;
}

constexpr float kWaitEpsilon = 1e-5f;

}  // namespace

// A fault inside a sequence goes on to whoever resumed it, as a fault anywhere else does.
void Sequence::promise_type::unhandled_exception() { std::rethrow_exception(std::current_exception()); }

void* Sequence::promise_type::operator new(std::size_t size) { return framePool().allocate(size); }
void Sequence::promise_type::operator delete(void* pointer, std::size_t size) { framePool().release(pointer, size); }

SequenceRunner::SequenceRunner() {
    entries_.reserve(256);
    order_.reserve(256);
    freeSlots_.reserve(256);
    executing_.reserve(16);
}

SequenceRunner::~SequenceRunner() { clear(); }

void SequenceRunner::clear() {
    for (auto& e : entries_) {
        if (e.coroutine) e.coroutine.destroy();
        e = Entry{};
    }
    entries_.clear();
    order_.clear();
    freeSlots_.clear();
    runningCount_ = 0;
}

SequenceHandle SequenceRunner::start(Behaviour* owner, Sequence sequence, long frame) {
    auto coroutine = sequence.release();
    if (!coroutine) return {};
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    Entry& e = entries_[slot];
    e.coroutine = coroutine;
    e.owner = owner;
    e.generation = nextGeneration_++;
    e.startedFrame = frame;
    e.active = true;
    order_.push_back(slot);
    ++runningCount_;
    const SequenceHandle handle{slot, e.generation};
    resume(slot);  // runs up to the first wait
    return handle;
}

void SequenceRunner::resume(std::uint32_t slot) {
    auto coroutine = entries_[slot].coroutine;
    executing_.push_back(slot);
    coroutine.resume();
    executing_.pop_back();
    Entry& e = entries_[slot];  // re-fetch: nested starts may have grown the vector
    if (e.active && (coroutine.done() || e.stopRequested)) finish(slot);
}

void SequenceRunner::finish(std::uint32_t slot) {
    Entry& e = entries_[slot];
    if (!e.active) return;
    e.active = false;
    e.stopRequested = false;
    e.generation = 0;
    if (e.coroutine) e.coroutine.destroy();
    e.coroutine = nullptr;
    e.owner = nullptr;
    --runningCount_;
}

bool SequenceRunner::isExecuting(std::uint32_t slot) const {
    for (std::uint32_t s : executing_)
        if (s == slot) return true;
    return false;
}

void SequenceRunner::stop(SequenceHandle handle) {
    if (handle.empty() || handle.slot >= entries_.size()) return;
    Entry& e = entries_[handle.slot];
    if (!e.active || e.generation != handle.generation) return;
    if (isExecuting(handle.slot)) {
        e.stopRequested = true;  // a sequence stopping itself ends when it next suspends
        return;
    }
    finish(handle.slot);
}

bool SequenceRunner::running(SequenceHandle handle) const {
    if (handle.empty() || handle.slot >= entries_.size()) return false;
    const Entry& e = entries_[handle.slot];
    return e.active && e.generation == handle.generation && !e.stopRequested;
}

void SequenceRunner::stopAllOf(const Behaviour* owner) {
    for (std::uint32_t slot = 0; slot < entries_.size(); ++slot) {
        Entry& e = entries_[slot];
        if (!e.active || e.owner != owner) continue;
        if (isExecuting(slot))
            e.stopRequested = true;
        else
            finish(slot);
    }
}

void SequenceRunner::step(float gameSeconds, float realSeconds, long frame) {
    // Sequences started during this step are appended to order_ and, having started this frame,
    // wait for the next one.
    for (std::size_t i = 0; i < order_.size(); ++i) {
        const std::uint32_t slot = order_[i];
        Entry& e = entries_[slot];
        if (!e.active || e.startedFrame == frame) continue;
        auto& promise = e.coroutine.promise();
        switch (promise.waitKind) {
            case WaitKind::GameSeconds: promise.remaining -= gameSeconds; break;
            case WaitKind::RealSeconds: promise.remaining -= realSeconds; break;
            case WaitKind::Frame:
            case WaitKind::None: promise.remaining = 0; break;
        }
        if (promise.remaining <= kWaitEpsilon) resume(slot);
    }
    // Drop ended sequences, keeping start order; their slots become free.
    std::size_t kept = 0;
    for (std::uint32_t slot : order_) {
        if (entries_[slot].active)
            order_[kept++] = slot;
        else
            freeSlots_.push_back(slot);
    }
    order_.resize(kept);
}

}  // namespace engine
