/*
 * Exercises two containers: a sorted set, whose full contents are compared after each insert or
 * erase, and a lease that lends a caller's vector for a scope and gives the storage back empty.
 * Each test carries one container through its steps, so an expectation rests on the steps before
 * it.
 */
#include "engine/core/FlatSet.h"
#include "engine/core/KeptVector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

TEST(FlatSet, KeepsOneOfEachInOrder)
{
    struct Step {
        char operation; // '+' insert, '-' erase
        int value;
        std::size_t answer; // insert: 1 when new; erase: how many went
        std::vector<int> after;
    };
    const std::vector<Step> steps{
        {'+', 5, 1, {5}},
        {'+', 2, 1, {2, 5}},
        {'+', 9, 1, {2, 5, 9}},
        {'+', 5, 0, {2, 5, 9}},
        {'-', 4, 0, {2, 5, 9}},
        {'-', 2, 1, {5, 9}},
        {'-', 9, 1, {5}},
        {'+', 1, 1, {1, 5}},
    };
    Engine::FlatSet<int> set;
    for (const Step& step : steps) {
        const std::size_t answer = step.operation == '+' ? (set.insert(step.value) ? 1U : 0U) : set.erase(step.value);
        EXPECT_EQ(answer, step.answer) << step.operation << step.value;
        EXPECT_EQ(std::vector<int>(set.begin(), set.end()), step.after) << step.operation << step.value;
        // Asks for values that were never inserted too, so a wrong lookup shows even when the
        // contents are right.
        for (int probe = 0; probe < 10; ++probe) {
            EXPECT_EQ(set.contains(probe), std::count(step.after.begin(), step.after.end(), probe) == 1) << probe;
        }
    }
}

TEST(KeptVector, LendsTheKeptStorageAndANestedLeaseGetsItsOwn)
{
    std::vector<int> kept;
    kept.reserve(64);
    const int* storage = kept.data();
    {
        Engine::KeptVector<int> outer(kept);
        EXPECT_EQ(outer->data(), storage);
        outer->push_back(1);
        {
            // Leases the same vector while the outer lease is alive; it must start empty and not
            // show the 1 pushed there.
            Engine::KeptVector<int> inner(kept);
            EXPECT_TRUE(inner->empty());
            EXPECT_NE(inner->data(), storage) << "the outer lease still writes into the kept storage";
            inner->push_back(2);
        }
        EXPECT_EQ(*outer, std::vector<int>{1});
    }
    EXPECT_TRUE(kept.empty());
    EXPECT_EQ(kept.data(), storage) << "the larger storage is the one kept";
}

} // namespace
