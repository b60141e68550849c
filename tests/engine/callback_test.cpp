#include "engine/callback.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace {

using engine::Callback;

int twice(int x) { return 2 * x; }

// A callable that counts how many of it are alive, to see copies and destructions.
struct Counted {
    std::shared_ptr<int> alive;
    std::string tag;
    explicit Counted(std::shared_ptr<int> a, std::string t) : alive(std::move(a)), tag(std::move(t)) { ++*alive; }
    Counted(const Counted& o) : alive(o.alive), tag(o.tag) { ++*alive; }
    ~Counted() { --*alive; }
    std::string operator()() const { return tag; }
};

TEST(Callback, CallsWhatItHoldsKeptInsideOrOnTheHeap) {
    int small = 5;
    std::array<double, 8> big{1, 2, 3, 4, 5, 6, 7, 8};  // too large to sit inside
    std::string text = "a string is copied on the heap";
    const Callback<int(int)> byRef = [&small](int x) { return small + x; };
    const Callback<int(int)> byValue = [big](int x) { return static_cast<int>(big[7]) + x; };
    const Callback<int(int)> nonTrivial = [text](int x) { return static_cast<int>(text.size()) + x; };
    const Callback<int(int)> pointer = &twice;
    EXPECT_EQ(byRef(1), 6);
    small = 10;  // a reference sees the change
    EXPECT_EQ(byRef(1), 11);
    EXPECT_EQ(byValue(1), 9);
    EXPECT_EQ(nonTrivial(1), 31);
    EXPECT_EQ(pointer(21), 42);
}

TEST(Callback, EmptyFromDefaultNullAndNullPointer) {
    int (*none)(int) = nullptr;
    for (const Callback<int(int)>& c : {Callback<int(int)>{}, Callback<int(int)>{nullptr}, Callback<int(int)>{none}})
        EXPECT_FALSE(c);
    Callback<void()> c = [] {};
    EXPECT_TRUE(c);
    c = nullptr;
    EXPECT_FALSE(c);
}

TEST(Callback, ArgumentsKeepTheirReferencesAndAResultMayBeDropped) {
    std::string seen;
    Callback<void(std::string&, const std::string&)> append = [](std::string& out, const std::string& s) {
        out += s;
        return out.size();  // dropped: the signature returns void
    };
    append(seen, "ab");
    append(seen, "c");
    EXPECT_EQ(seen, "abc");
    Callback<int()> counter = [n = 0]() mutable { return ++n; };  // its state changes with each call
    counter();
    EXPECT_EQ(counter(), 2);
}

TEST(Callback, CopiesAreIndependentAndMovesLeaveTheSourceEmpty) {
    auto alive = std::make_shared<int>(0);
    {
        Callback<std::string()> a = Counted(alive, "first");
        EXPECT_EQ(*alive, 1);
        Callback<std::string()> b = a;  // a copy of the callable, not a shared one
        EXPECT_EQ(*alive, 2);
        Callback<std::string()> moved = std::move(a);
        EXPECT_FALSE(a);               // a move leaves the source empty
        EXPECT_EQ(*alive, 2);          // a move copies nothing
        b = Counted(alive, "second");  // the old one goes
        EXPECT_EQ(*alive, 2);
        EXPECT_EQ(moved(), "first");
        EXPECT_EQ(b(), "second");
        const auto& same = b;
        b = same;  // assigning to itself keeps it
        EXPECT_EQ(b(), "second");
        moved = std::move(b);
        EXPECT_EQ(*alive, 1);
        EXPECT_EQ(moved(), "second");

        int hits = 0;
        Callback<void()> inside = [&hits] { ++hits; };
        Callback<void()> copy = inside;
        inside = nullptr;
        copy();
        EXPECT_EQ(hits, 1);
    }
    EXPECT_EQ(*alive, 0);  // every copy was destroyed
}

}  // namespace
