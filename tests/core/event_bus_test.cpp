/*
 * Drives an event bus with listeners that write their calls into one shared text log, then
 * compares that log with the expected lines. Posted events are queued and go out as a batch, at
 * once or when the outermost update ends, and each batch is framed by a begin and an end call.
 * Many tests change the bus from inside a callback by posting, attaching, detaching, destroying or
 * throwing, to pin what the running batch does and what waits for the next one.
 */
#include "core/event_listener.h"
#include "core/event_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace listora::test {
namespace {

using listora::EventKind::FilterChanged;
using listora::EventKind::FilterPresetAdded;
using listora::EventKind::FilterPresetChanged;
using listora::EventKind::FilterPresetDeleted;

using Log = std::vector<std::string>;

// A bus listener that writes "<name> begin", "<name> <kind> <itemId> <value>" and "<name> end"
// into a log shared by all listeners of a test. Extra reactions can be hooked after the logging.
class RecordingListener {
public:
    // The callbacks capture this, so a recorder must stay at one address; the fixture therefore
    // holds its recorders through unique_ptr. The log is kept by reference and must outlive the
    // recorder.
    RecordingListener(std::string name, Log& log) : m_name(std::move(name)), m_log(log) {
        m_listener.SetOnBeginEvents([this] {
            // Logging comes before the reaction, because the reaction may destroy this recorder
            // and m_name with it. Nothing after Run may touch a member.
            m_log.push_back(m_name + " begin");
            Run(onBegin);
        });
        m_listener.SetOnEvent([this](const TTMEvent& event) {
            // Kind 19 with id {ID} and value 7 gives "a 19 {ID} 7". An empty id leaves two spaces
            // in a row, as in "a 15  0".
            m_log.push_back(m_name + " " + std::to_string(event.GetKind()) + " " + event.GetItemId() + " " +
                            std::to_string(event.GetValue()));
            // A copy: the reaction may destroy this recorder.
            if (auto reaction = onEvent) {
                reaction(event);
            }
        });
        m_listener.SetOnEndEvents([this] {
            m_log.push_back(m_name + " end");
            Run(onEnd);
        });
    }

    TTMEventListener& Listener() { return m_listener; }

    // The hooks are read when the bus calls, not when the recorder is built, so a test can set,
    // replace or clear them after attaching.
    std::function<void()> onBegin;
    std::function<void(const TTMEvent&)> onEvent;
    std::function<void()> onEnd;

private:
    // Taken by value on purpose: the parameter keeps the function alive while it runs, even if it
    // destroys the recorder whose member it was copied from.
    static void Run(std::function<void()> f) {
        if (f) {
            f();
        }
    }

    std::string m_name;
    Log& m_log;
    // Declared last and so destroyed first, while the name, log and hooks that its callbacks use
    // still exist.
    TTMEventListener m_listener;
};

// Builds the log lines one listener should write for one batch: Batch("a", {"15  0"}) gives "a
// begin", "a 15  0", "a end".
Log Batch(const std::string& name, const std::vector<std::string>& events) {
    Log log{name + " begin"};
    for (const std::string& event : events) {
        log.push_back(name + " " + event);
    }
    log.push_back(name + " end");
    return log;
}

// Joins expected batches in order. An end line directly followed by a begin line is what tells two
// batches from one longer batch.
Log Concat(std::initializer_list<Log> parts) {
    Log all;
    for (const Log& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Picks one listener's lines and keeps their order, for tests where the interleaving between
// listeners is not the point.
Log EntriesOf(const Log& log, const std::string& name) {
    Log out;
    std::copy_if(log.begin(), log.end(), std::back_inserter(out),
                 [&](const std::string& entry) { return entry.rfind(name + " ", 0) == 0; });
    return out;
}

class EventBusTest : public ::testing::Test {
protected:
    // The returned reference stays valid when more listeners are attached, since growing the
    // vector moves the pointers and not the recorders. The order of the Attach calls matters to
    // tests in which one listener acts on another during a batch.
    RecordingListener& Attach(const std::string& name) {
        m_listeners.push_back(std::make_unique<RecordingListener>(name, log));
        m_listeners.back()->Listener().SetEventManager(&bus);
        return *m_listeners.back();
    }

    // Members are destroyed in reverse order, so the recorders go first, while the bus they leave
    // and the log they refer to still exist.
    TTMEventManager bus;
    Log log;

private:
    std::vector<std::unique_ptr<RecordingListener>> m_listeners;
};

TEST_F(EventBusTest, PostOutsideAnUpdateIsDeliveredAtOnceAsOneBatch) {
    Attach("a");
    bus.PostEvent(FilterPresetAdded, "{ID}", 7);
    EXPECT_EQ(log, Batch("a", {"19 {ID} 7"}));
    EXPECT_EQ(bus.GetPendingCount(), 0u);
    EXPECT_FALSE(bus.IsDispatching());
}

TEST_F(EventBusTest, NestedUpdatesDeliverOnlyAtTheOutermostEndUpdate) {
    Attach("a");
    bus.BeginUpdate();
    bus.PostEvent(FilterChanged);
    bus.BeginUpdate();
    bus.PostEvent(FilterPresetDeleted, "{P}");
    bus.EndUpdate();
    // The inner EndUpdate only lowers the count from 2 to 1, so both events stay queued.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(bus.GetUpdateCount(), 1);
    EXPECT_EQ(bus.GetPendingCount(), 2u);
    bus.EndUpdate();
    EXPECT_EQ(log, Batch("a", {"15  0", "17 {P} 0"}));
    EXPECT_EQ(bus.GetUpdateCount(), 0);
}

TEST_F(EventBusTest, EndUpdateWithNothingQueuedCallsNobody) {
    Attach("a");
    bus.BeginUpdate();
    bus.EndUpdate();
    EXPECT_TRUE(log.empty());
}

TEST_F(EventBusTest, EveryListenerSeesAllEventsInPostingOrderFramedOnce) {
    Attach("a");
    Attach("b");
    bus.BeginUpdate();
    bus.PostEvent(FilterChanged);
    bus.PostEvent(FilterPresetChanged, "{X}");
    bus.PostEvent(FilterPresetAdded, "{Y}");
    bus.EndUpdate();

    const std::vector<std::string> events{"15  0", "18 {X} 0", "19 {Y} 0"};
    EXPECT_EQ(EntriesOf(log, "a"), Batch("a", events));
    EXPECT_EQ(EntriesOf(log, "b"), Batch("b", events));
    // Two listeners with a begin, three events and an end each make 10 lines. This must be an
    // ASSERT, because the iterator arithmetic below relies on that size.
    ASSERT_EQ(log.size(), 10u);
    // Begins first, ends last, and every listener has event n before anyone gets event n + 1.
    EXPECT_EQ(Log(log.begin(), log.begin() + 2), (Log{"a begin", "b begin"}));
    EXPECT_EQ(Log(log.end() - 2, log.end()), (Log{"a end", "b end"}));
    for (std::size_t i = 0; i < events.size(); ++i) {
        // After the two begins, event i takes two lines: i = 0 covers entries 2 and 3, i = 2
        // covers 6 and 7. Sorting leaves open which listener gets an event first.
        Log slice(log.begin() + 2 + 2 * i, log.begin() + 4 + 2 * i);
        std::sort(slice.begin(), slice.end());
        EXPECT_EQ(slice, (Log{"a " + events[i], "b " + events[i]}));
    }
}

TEST_F(EventBusTest, EventPostedByACallbackArrivesInASecondBatch) {
    RecordingListener& a = Attach("a");
    a.onEvent = [&](const TTMEvent& event) {
        // Reacting to this one kind ends the chain: the event posted here has another kind, so the
        // second batch posts nothing.
        if (event.GetKind() == FilterChanged) {
            bus.PostEvent(FilterPresetAdded, "{NEW}");
        }
    };
    bus.PostEvent(FilterChanged);
    EXPECT_EQ(log, Concat({Batch("a", {"15  0"}), Batch("a", {"19 {NEW} 0"})}));
}

TEST_F(EventBusTest, EventPostedFromEndEventsAlsoGetsItsOwnBatch) {
    RecordingListener& a = Attach("a");
    bool posted = false;
    a.onEnd = [&] {
        // The second batch calls onEnd too. Without the flag, each end would post another event
        // and the dispatch would not finish.
        if (!posted) {
            posted = true;
            bus.BeginUpdate();
            bus.PostEvent(FilterPresetChanged, "{Q}");
            bus.EndUpdate();
        }
    };
    bus.PostEvent(FilterChanged);
    EXPECT_EQ(log, Concat({Batch("a", {"15  0"}), Batch("a", {"18 {Q} 0"})}));
}

TEST_F(EventBusTest, DisabledListenerGetsNothingAndIsNotToldWhatItMissed) {
    RecordingListener& a = Attach("a");
    Attach("b");
    a.Listener().SetEnabled(false);
    bus.PostEvent(FilterChanged);
    EXPECT_EQ(log, Batch("b", {"15  0"}));

    log.clear();
    a.Listener().SetEnabled(true);
    // Enabling replays nothing; the event posted while the listener was disabled is gone for it.
    EXPECT_TRUE(log.empty());
    bus.PostEvent(FilterPresetAdded, "{Z}");
    EXPECT_EQ(EntriesOf(log, "a"), Batch("a", {"19 {Z} 0"}));
}

TEST_F(EventBusTest, DestroyedListenerLeavesTheBus) {
    Attach("a");
    auto gone = std::make_unique<RecordingListener>("gone", log);
    gone->Listener().SetEventManager(&bus);
    EXPECT_EQ(bus.GetListenerCount(), 2u);
    gone.reset();
    EXPECT_EQ(bus.GetListenerCount(), 1u);
    bus.PostEvent(FilterChanged);
    EXPECT_EQ(log, Batch("a", {"15  0"}));
}

TEST_F(EventBusTest, ListenerDestroyedByAnotherDuringTheBatchIsNotCalledAgain) {
    RecordingListener& a = Attach("a");
    auto victim = std::make_unique<RecordingListener>("victim", log);
    victim->Listener().SetEventManager(&bus);
    a.onEvent = [&](const TTMEvent& event) {
        if (event.GetKind() == FilterPresetChanged) {
            // a was attached first and gets event 18 before victim does, so victim is destroyed
            // before its turn. It therefore has neither that event nor an end line.
            victim.reset();
        }
    };
    bus.BeginUpdate();
    bus.PostEvent(FilterChanged);
    bus.PostEvent(FilterPresetChanged, "{1}");
    bus.PostEvent(FilterPresetAdded, "{2}");
    bus.EndUpdate();
    EXPECT_EQ(EntriesOf(log, "victim"), (Log{"victim begin", "victim 15  0"}));
    EXPECT_EQ(EntriesOf(log, "a"), Batch("a", {"15  0", "18 {1} 0", "19 {2} 0"}));
}

TEST_F(EventBusTest, ListenerMayDestroyItselfInsideItsOwnCallback) {
    auto self = std::make_unique<RecordingListener>("self", log);
    self->Listener().SetEventManager(&bus);
    // The lambda refers to the local pointer, not to the recorder, so it destroys the object whose
    // callback is running. The bus must not use that listener again, not even for its end call.
    self->onBegin = [&] { self.reset(); };
    Attach("a");
    bus.PostEvent(FilterChanged);
    EXPECT_EQ(EntriesOf(log, "self"), (Log{"self begin"}));
    EXPECT_EQ(EntriesOf(log, "a"), Batch("a", {"15  0"}));
}

TEST_F(EventBusTest, ListenerDetachedOrDisabledDuringTheBatchStopsAtOnce) {
    RecordingListener& a = Attach("a");
    RecordingListener& detached = Attach("detached");
    RecordingListener& disabled = Attach("disabled");
    a.onEvent = [&](const TTMEvent&) {
        // a handles the first event before the other two get it, so both have nothing but their
        // begin line. Repeating these calls on the second event changes nothing.
        detached.Listener().SetEventManager(nullptr);
        disabled.Listener().SetEnabled(false);
    };
    bus.BeginUpdate();
    bus.PostEvent(FilterChanged);
    bus.PostEvent(FilterPresetAdded, "{A}");
    bus.EndUpdate();
    EXPECT_EQ(EntriesOf(log, "detached"), (Log{"detached begin"}));
    EXPECT_EQ(EntriesOf(log, "disabled"), (Log{"disabled begin"}));
    // Disabling is not leaving: a and the disabled listener still count, the detached one does
    // not.
    EXPECT_EQ(bus.GetListenerCount(), 2u);
}

TEST_F(EventBusTest, ListenerAttachedDuringABatchWaitsForTheNextOne) {
    RecordingListener& a = Attach("a");
    RecordingListener late("late", log);
    // Attached while the begin calls run, before any event has gone out, and still left out of
    // this batch altogether: no begin, event or end.
    a.onBegin = [&] { late.Listener().SetEventManager(&bus); };
    bus.PostEvent(FilterChanged);
    EXPECT_TRUE(EntriesOf(log, "late").empty());
    log.clear();
    a.onBegin = nullptr;
    bus.PostEvent(FilterPresetAdded, "{L}");
    EXPECT_EQ(EntriesOf(log, "late"), Batch("late", {"19 {L} 0"}));
}

TEST_F(EventBusTest, ListenerJoinsABusAtMostOnceAndMovesBetweenBuses) {
    RecordingListener& a = Attach("a");
    a.Listener().SetEventManager(&bus);
    // Attaching to the same bus again adds no second entry, so the event below is logged once and
    // not twice.
    EXPECT_EQ(bus.GetListenerCount(), 1u);
    bus.PostEvent(FilterChanged);
    EXPECT_EQ(log, Batch("a", {"15  0"}));

    TTMEventManager other;
    a.Listener().SetEventManager(&other);
    EXPECT_EQ(a.Listener().GetEventManager(), &other);
    // Joining another bus leaves the old one without a separate detach call.
    EXPECT_EQ(bus.GetListenerCount(), 0u);
    log.clear();
    bus.PostEvent(FilterChanged);
    EXPECT_TRUE(log.empty());
    other.PostEvent(FilterPresetDeleted, "{D}");
    EXPECT_EQ(log, Batch("a", {"17 {D} 0"}));
    a.Listener().SetEventManager(nullptr);
    EXPECT_EQ(other.GetListenerCount(), 0u);
}

TEST_F(EventBusTest, UnsetCallbacksAreSkipped) {
    // Calling an empty std::function throws std::bad_function_call, so the bus has to test each
    // callback before use. One listener here has none set, the other lacks begin and end.
    TTMEventListener bare;
    bare.SetEventManager(&bus);
    int events = 0;
    TTMEventListener eventsOnly;
    eventsOnly.SetOnEvent([&](const TTMEvent&) { ++events; });
    eventsOnly.SetEventManager(&bus);
    bus.PostEvent(FilterChanged);
    bus.PostEvent(FilterChanged);
    EXPECT_EQ(events, 2);
}

// Uses no fixture, because there the bus outlives the attached listeners, and this test needs the
// opposite order.
TEST(EventBusLifetimeTest, BusDestroyedBeforeItsListenersLeavesThemDetached) {
    Log log;
    RecordingListener survivor("s", log);
    {
        TTMEventManager bus;
        survivor.Listener().SetEventManager(&bus);
        bus.BeginUpdate();
        bus.PostEvent(FilterChanged); // still queued when the bus goes
    }
    // The dying bus clears the listener's pointer, which would otherwise dangle when the listener
    // moves to the next bus. The queued event is discarded without any call.
    EXPECT_EQ(survivor.Listener().GetEventManager(), nullptr);
    EXPECT_TRUE(log.empty());

    TTMEventManager next;
    survivor.Listener().SetEventManager(&next);
    next.PostEvent(FilterPresetAdded, "{N}");
    EXPECT_EQ(log, Batch("s", {"19 {N} 0"}));
}

TEST_F(EventBusTest, ThrowingCallbackEndsTheBatchButLeavesTheBusUsable) {
    RecordingListener& a = Attach("a");
    Attach("b");
    a.onEvent = [&](const TTMEvent& event) {
        if (event.GetKind() == FilterChanged) {
            // Posted while the batch is running, so it sits in the queue for the next batch and
            // survives the exception. {DROPPED} belongs to the running batch and is lost with it.
            bus.PostEvent(FilterPresetChanged, "{KEPT}");
            throw std::runtime_error("handler failed");
        }
    };
    bus.BeginUpdate();
    bus.PostEvent(FilterChanged);
    bus.PostEvent(FilterPresetDeleted, "{DROPPED}");
    EXPECT_THROW(bus.EndUpdate(), std::runtime_error);
    EXPECT_FALSE(bus.IsDispatching());
    EXPECT_EQ(bus.GetUpdateCount(), 0);
    // b was due to get the event after a, so it misses it, and neither listener gets an end call
    // for the broken batch.
    EXPECT_EQ(log, (Log{"a begin", "b begin", "a 15  0"}));

    // The event the failing handler posted is not lost: it goes out with the next dispatch.
    log.clear();
    EXPECT_EQ(bus.GetPendingCount(), 1u);
    bus.PostEvent(FilterPresetAdded, "{NEXT}");
    // The kept event and the new one share a single batch, the older first.
    EXPECT_EQ(EntriesOf(log, "a"), Batch("a", {"18 {KEPT} 0", "19 {NEXT} 0"}));
    EXPECT_EQ(EntriesOf(log, "b"), Batch("b", {"18 {KEPT} 0", "19 {NEXT} 0"}));
    EXPECT_EQ(bus.GetPendingCount(), 0u);
}

TEST_F(EventBusTest, UnpairedEndUpdateDoesNotHoldLaterEventsBack) {
    Attach("a");
    bus.EndUpdate();
    // The count stays at 0 instead of falling to -1, so a later post still counts as outside an
    // update.
    EXPECT_EQ(bus.GetUpdateCount(), 0);
    bus.PostEvent(FilterChanged);
    EXPECT_EQ(log, Batch("a", {"15  0"}));
}

TEST(EventKindTest, NamesOfTheKindsInUse) {
    EXPECT_EQ(listora::EventKindName(15), "FilterChanged");
    EXPECT_EQ(listora::EventKindName(17), "FilterPresetDeleted");
    EXPECT_EQ(listora::EventKindName(18), "FilterPresetChanged");
    EXPECT_EQ(listora::EventKindName(19), "FilterPresetAdded");
    // 16 lies between kinds that have names but has none itself, and gives an empty text instead
    // of an error.
    EXPECT_EQ(listora::EventKindName(16), "");
}

} // namespace
} // namespace listora::test
