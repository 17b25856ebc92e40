#include "module_files/unique_handle.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace prismonth {
namespace {

// Every handle the owners below close, in the order they close them.
std::vector<int> closed;

void RecordClose(int handle) { closed.push_back(handle); }

using Owner = UniqueHandle<int, &RecordClose, -1>;

class UniqueHandleTest : public ::testing::Test {
protected:
    void SetUp() override { closed.clear(); }
};

TEST_F(UniqueHandleTest, ClosesItsHandleOnceWhenItGoes) {
    {
        const Owner owner(0);  // 0 is a handle like any other; only -1 is none
        EXPECT_TRUE(owner);
        EXPECT_EQ(owner.Get(), 0);
    }
    { const Owner none; }
    { const Owner empty(-1); }
    EXPECT_EQ(closed, std::vector<int>{0});
}

TEST_F(UniqueHandleTest, MoveAssignmentClosesTheOldHandleAndTakesTheNewOne) {
    Owner target(3);
    Owner source(4);
    target = std::move(source);
    EXPECT_EQ(closed, std::vector<int>{3});
    EXPECT_EQ(target.Get(), 4);
    EXPECT_FALSE(source);  // NOLINT(bugprone-use-after-move): what a move leaves is part of the contract
    EXPECT_EQ(source.Get(), -1);

    Owner empty;
    target = std::move(empty);  // an empty owner moved in closes the handle held and holds none
    EXPECT_EQ(closed, (std::vector<int>{3, 4}));
    EXPECT_FALSE(target);
}

TEST_F(UniqueHandleTest, MovingIntoItselfKeepsTheHandleOpen) {
    Owner owner(5);
    Owner& same = owner;
    owner = std::move(same);
    EXPECT_TRUE(closed.empty());
    EXPECT_EQ(owner.Get(), 5);
    owner.Reset();
    EXPECT_EQ(closed, std::vector<int>{5});
}

TEST_F(UniqueHandleTest, MoveConstructionHandsTheHandleOn) {
    Owner first(6);
    Owner second(std::move(first));
    EXPECT_EQ(second.Get(), 6);
    EXPECT_EQ(first.Get(), -1);  // NOLINT(bugprone-use-after-move)
    second.Reset(7);
    EXPECT_EQ(closed, std::vector<int>{6});
    EXPECT_EQ(second.Release(), 7);
    EXPECT_FALSE(second);
    second.Reset();
    EXPECT_EQ(closed, std::vector<int>{6});  // released, so never closed here
}

// A pointer handle whose empty value is -1, as Windows' INVALID_HANDLE_VALUE: a null pointer is a
// handle then, and closed.
std::vector<void*> closedPointers;

void RecordPointerClose(void* handle) { closedPointers.push_back(handle); }

TEST(UniqueHandlePointer, EmptyIsMinusOneAndNullIsAHandle) {
    using PointerOwner = UniqueHandle<void*, &RecordPointerClose, -1>;
    closedPointers.clear();
    EXPECT_EQ(PointerOwner::Empty(), reinterpret_cast<void*>(std::intptr_t{-1}));
    { const PointerOwner none; }
    { const PointerOwner null(nullptr); }
    EXPECT_EQ(closedPointers, std::vector<void*>{nullptr});
}

}  // namespace
}  // namespace prismonth
