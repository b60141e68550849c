#pragma once
// A stored callable, what the engine and the game keep for "call this later" (a button's click, a
// picture's remake, a log sink): a lighter std::function. It has no target() or target_type() and
// needs no RTTI; a small callable that copies as plain bytes (a lambda that captures pointers,
// references and numbers, which most do) sits inside it and costs one function, its call, while
// any other is kept on the heap and adds one function that copies or destroys it. std::function
// costs five or six functions and a table for each. It is copyable, as the components that hold
// one are copied when a template is cloned; moving never allocates and leaves the source empty.
// Calling an empty Callback is a fault of the caller: test it first where it may be empty.
#include <cassert>
#include <cstddef>
#include <cstring>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature>
class Callback;

template <class R, class... Args>
class Callback<R(Args...)> {
public:
    Callback() noexcept = default;
    Callback(std::nullptr_t) noexcept {}

    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Callback> && std::is_copy_constructible_v<std::decay_t<F>> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...>) Callback(F&& f) {
        using Fn = std::decay_t<F>;
        if constexpr (std::is_pointer_v<std::remove_cvref_t<F>> || std::is_member_pointer_v<std::remove_cvref_t<F>>) {
            if (!f) return;  // a null function pointer makes an empty Callback, as with std::function
        }
        if constexpr (kInline<Fn>) {
            ::new (static_cast<void*>(store_.bytes)) Fn(std::forward<F>(f));
            call_ = &callInline<Fn>;
        } else {
            store_.heap = new Fn(std::forward<F>(f));
            call_ = &callHeap<Fn>;
            manage_ = &manageHeap<Fn>;
        }
    }

    Callback(const Callback& other) { copyFrom(other); }
    Callback(Callback&& other) noexcept { takeFrom(other); }
    Callback& operator=(const Callback& other) {
        if (this != &other) {
            Callback copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    Callback& operator=(Callback&& other) noexcept {
        if (this != &other) {
            reset();
            takeFrom(other);
        }
        return *this;
    }
    Callback& operator=(std::nullptr_t) noexcept {
        reset();
        return *this;
    }
    ~Callback() { reset(); }

    explicit operator bool() const noexcept { return call_ != nullptr; }

    R operator()(Args... args) const {
        assert(call_ && "an empty Callback was called");
        return call_(store_, std::forward<Args>(args)...);
    }

private:
    // Room for four pointers: a lambda capturing up to four references fits without allocating.
    union Store {
        void* heap;
        alignas(void*) alignas(double) unsigned char bytes[4 * sizeof(void*)];
    };
    enum class Op { Copy, Destroy };
    using Call = R (*)(Store&, Args&&...);
    using Manage = void (*)(Op, Store& to, const Store& from);

    template <class Fn>
    static constexpr bool kInline = std::is_trivially_copyable_v<Fn> && sizeof(Fn) <= sizeof(Store) &&
                                    alignof(Fn) <= alignof(Store);

    template <class Fn>
    static R callInline(Store& s, Args&&... args) {
        return invoke(*std::launder(reinterpret_cast<Fn*>(s.bytes)), std::forward<Args>(args)...);
    }
    template <class Fn>
    static R callHeap(Store& s, Args&&... args) {
        return invoke(*static_cast<Fn*>(s.heap), std::forward<Args>(args)...);
    }
    template <class Fn>
    static R invoke(Fn& f, Args&&... args) {
        if constexpr (std::is_void_v<R>)
            std::invoke(f, std::forward<Args>(args)...);  // drops any result
        else
            return std::invoke(f, std::forward<Args>(args)...);
    }
    template <class Fn>
    static void manageHeap(Op op, Store& to, const Store& from) {
        if (op == Op::Copy)
            to.heap = new Fn(*static_cast<const Fn*>(from.heap));
        else
            delete static_cast<Fn*>(to.heap);
    }

    void copyFrom(const Callback& other) {
        if (other.manage_)
            other.manage_(Op::Copy, store_, other.store_);
        else
            std::memcpy(&store_, &other.store_, sizeof(Store));
        call_ = other.call_;
        manage_ = other.manage_;
    }
    void takeFrom(Callback& other) noexcept {
        std::memcpy(&store_, &other.store_, sizeof(Store));
        call_ = std::exchange(other.call_, nullptr);
        manage_ = std::exchange(other.manage_, nullptr);
    }
    void reset() noexcept {
        if (manage_) manage_(Op::Destroy, store_, store_);
        call_ = nullptr;
        manage_ = nullptr;
    }

    // A call may change the callable (a mutable lambda) through a const Callback, as with std::function.
    mutable Store store_{};
    Call call_ = nullptr;
    Manage manage_ = nullptr;
};

}  // namespace engine
