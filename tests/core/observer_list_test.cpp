/*
 * Checks how an observer list behaves when it is changed while it is notifying. The fixture holds
 * a shared log, three named observers and the list; a notification makes an observer write its
 * name and the value to the log, then run an optional reaction. The reactions add, remove, notify
 * again or throw in the middle of a pass, and the tests compare the log and the remaining items
 * with the exact expected order.
 */
#include "core/observer_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using listora::ObserverList;
using Log = std::vector<std::string>;

class Observer {
public:
    Observer(std::string name, Log& log) : m_name(std::move(name)), m_log(log) {}

    void Changed(int value) {
        m_log.push_back(m_name + " " + std::to_string(value));
        // The reaction runs from a copy, so the closure stays alive even if the call replaces or
        // clears onChanged.
        if (auto reaction = onChanged) {
            reaction();
        }
    }

    std::function<void()> onChanged;

private:
    std::string m_name;
    Log& m_log;
};

class ObserverListTest : public ::testing::Test {
protected:
    void Notify(int value) { list.Notify(&Observer::Changed, value); }

    // Declared before the observers, which keep a reference to it, so it is built first and
    // destroyed last.
    Log log;
    Observer a{"a", log};
    Observer b{"b", log};
    Observer c{"c", log};
    ObserverList<Observer> list;
};

TEST_F(ObserverListTest, CallsEachObserverOnceInTheOrderAdded) {
    EXPECT_TRUE(list.Add(&b));
    EXPECT_TRUE(list.Add(&a));
    // A second Add of the same pointer returns false and leaves b in its first place.
    EXPECT_FALSE(list.Add(&b));
    EXPECT_FALSE(list.Add(nullptr));
    EXPECT_EQ(list.Count(), 2u);
    Notify(1);
    EXPECT_EQ(log, (Log{"b 1", "a 1"}));
    EXPECT_EQ(list.Items(), (std::vector<Observer*>{&b, &a}));
}

TEST_F(ObserverListTest, RemovingAnAbsentObserverChangesNothing) {
    list.Add(&a);
    EXPECT_FALSE(list.Remove(&b));
    EXPECT_FALSE(list.Remove(nullptr));
    EXPECT_TRUE(list.Remove(&a));
    EXPECT_FALSE(list.Remove(&a));
    EXPECT_TRUE(list.Empty());
    Notify(1);
    EXPECT_TRUE(log.empty());
}

TEST_F(ObserverListTest, ObserverRemovingItselfDuringNotificationIsDroppedFromLaterPasses) {
    list.Add(&a);
    list.Add(&b);
    list.Add(&c);
    b.onChanged = [&] { list.Remove(&b); };
    Notify(1);
    EXPECT_EQ(log, (Log{"a 1", "b 1", "c 1"}));
    EXPECT_EQ(list.Count(), 2u);
    EXPECT_FALSE(list.Contains(&b));
    Notify(2);
    EXPECT_EQ(log, (Log{"a 1", "b 1", "c 1", "a 2", "c 2"}));
}

TEST_F(ObserverListTest, ObserverRemovedByAnEarlierOneIsNotCalledInThatPass) {
    list.Add(&a);
    list.Add(&b);
    list.Add(&c);
    a.onChanged = [&] { list.Remove(&c); };
    Notify(1);
    EXPECT_EQ(log, (Log{"a 1", "b 1"}));
}

TEST_F(ObserverListTest, ObserverAddedDuringNotificationWaitsForTheNextPass) {
    list.Add(&a);
    list.Add(&b);
    a.onChanged = [&] {
        list.Add(&c);
        // Removed and added again within the pass: it must still be called only once.
        list.Remove(&b);
        list.Add(&b);
    };
    Notify(1);
    EXPECT_EQ(log, (Log{"a 1"}));
    // Adding b again puts it at the end, behind c, and both wait for the next pass.
    EXPECT_EQ(list.Items(), (std::vector<Observer*>{&a, &c, &b}));
    a.onChanged = nullptr;
    Notify(2);
    EXPECT_EQ(log, (Log{"a 1", "a 2", "c 2", "b 2"}));
}

TEST_F(ObserverListTest, NestedNotificationSeesRemovalsOfTheOuterPass) {
    list.Add(&a);
    list.Add(&b);
    list.Add(&c);
    bool nested = false;
    a.onChanged = [&] {
        list.Remove(&a);
        if (!nested) {
            nested = true;
            Notify(2);
        }
    };
    Notify(1);
    // The outer pass calls a, which removes itself and starts the nested pass; that one skips a
    // and runs b and c to the end with 2. Only then does the outer pass go on with b and c, still
    // carrying 1.
    EXPECT_EQ(log, (Log{"a 1", "b 2", "c 2", "b 1", "c 1"}));
    EXPECT_EQ(list.Items(), (std::vector<Observer*>{&b, &c}));
}

TEST_F(ObserverListTest, ThrowingObserverLeavesTheListConsistent) {
    list.Add(&a);
    list.Add(&b);
    a.onChanged = [&] {
        list.Remove(&a);
        throw std::runtime_error("observer failed");
    };
    // The exception leaves Notify, yet the removal made before the throw holds and later removals
    // still work.
    EXPECT_THROW(Notify(1), std::runtime_error);
    EXPECT_EQ(list.Items(), (std::vector<Observer*>{&b}));
    EXPECT_TRUE(list.Remove(&b));
    EXPECT_TRUE(list.Empty());
}

} // namespace
