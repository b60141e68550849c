#pragma once
// A list of at most N items held in place, so a table of designs that holds lists can be constant
// data: nothing builds it when the program starts.
#include <cstddef>
#include <initializer_list>
#include <span>

#include "engine/fault.h"

namespace content {

template <class T, std::size_t N>
class FixedList {
public:
    constexpr FixedList() = default;
    constexpr FixedList(std::initializer_list<T> items) {
        if (items.size() > N) engine::fault("FixedList: too many items");
        for (const T& item : items) items_[size_++] = item;
    }
    constexpr void push_back(const T& item) {
        if (size_ == N) engine::fault("FixedList: full");
        items_[size_++] = item;
    }
    constexpr const T* begin() const { return items_; }
    constexpr const T* end() const { return items_ + size_; }
    constexpr std::size_t size() const { return size_; }
    constexpr operator std::span<const T>() const { return {items_, size_}; }

private:
    T items_[N]{};
    std::size_t size_ = 0;
};

}  // namespace content
