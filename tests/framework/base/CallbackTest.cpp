/*
 * Checks callbacks that pair an object with one of its methods, the registry that calls them by
 * priority, and the application listeners that are started and stopped together. Called methods
 * append to the shared log gCalls, and the tests compare that log to prove both who was called and
 * in what order. The log outlives each test, so a test that reads it must clear it first.
 * Registries do not own their targets, which here are mostly local objects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/base/zCallback.h"
#include "framework/base/zException.h"

namespace {

std::vector<std::string> gCalls;

// The methods differ in argument and return type, so one callback class is checked against void,
// integer, boolean and pointer signatures.
class Listener {
public:
    explicit Listener(std::string name) : mName(std::move(name)) {}
    virtual ~Listener() = default;

    void OnChange(uint32_t value) { gCalls.push_back(mName + ":" + std::to_string(value)); }
    void Other(uint32_t) { gCalls.push_back(mName + ":other"); }
    int32_t Twice(int16_t value) { return value * 2; }
    bool NoArgument() { return true; }
    uint32_t Record(const std::string* text)
    {
        // Keeps the address, not a copy, so a test can tell that the pointer arrived whole; the
        // caller's string must outlive any use of it.
        mSeen = text;
        return uint32_t(text->size());
    }
    virtual uint32_t Describe(uint32_t) { return 1; }

    std::string mName;
    const std::string* mSeen = nullptr;
};

class Derived : public Listener {
public:
    Derived() : Listener("derived") {}
    uint32_t Describe(uint32_t) override { return 2; }
};

// Two subobjects of the same base class: the same method reaches them through different
// adjustments of the target.
struct Counter {
    void Count(uint32_t) { ++mCount; }
    int mCount = 0;
};
struct Left : Counter {};
struct Right : Counter {};
// Each side has its own mCount, so a call made through the wrong adjustment shows up in the wrong
// counter.
struct Both : Left, Right {};

}  // namespace

// The registry is new for each test, but gCalls is global and has to be emptied in SetUp.
class CallbackFixture : public ::testing::Test {
protected:
    void SetUp() override { gCalls.clear(); }
    zCallbackRegistry registry;
};

TEST(Callback, InvokeCallsTheBoundMethodWithTheValue)
{
    Listener a("a");
    gCalls.clear();
    zCallback callback(&a, &Listener::OnChange);
    EXPECT_EQ(callback.GetTarget(), &a);
    // A method returning void yields 0.
    EXPECT_EQ(callback.Invoke(42), 0u);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a:42"}));

    callback.Set(&a, &Listener::Twice);
    EXPECT_EQ(callback.Invoke(21), 42u);
    callback.Set(&a, &Listener::NoArgument);
    // The value is dropped for a method without parameters, and true comes back as 1.
    EXPECT_EQ(callback.Invoke(5), 1u);

    // A virtual method bound through the base dispatches to the override.
    Derived d;
    callback.Set(static_cast<Listener*>(&d), &Listener::Describe);
    EXPECT_EQ(callback.Invoke(0), 2u);

    zCallback unbound;
    EXPECT_FALSE(unbound.IsBound());
    EXPECT_EQ(unbound.Invoke(1), 0u);
}

TEST(Callback, InvokeWithPassesARecordByItsWholeAddress)
{
    Listener a("a");
    const auto record = std::make_unique<std::string>("four");
    zCallback callback(&a, &Listener::Record);
    EXPECT_EQ(callback.InvokeWith(record.get()), 4u);
    EXPECT_EQ(a.mSeen, record.get());
    // Integral arguments still take the low 32 bits of the value.
    callback.Set(&a, &Listener::Twice);
    // 0xFFFF narrows to the 16-bit value -1, is doubled to -2, and returns widened to 32 bits.
    EXPECT_EQ(callback.Invoke(0xFFFF), uint32_t(-2));
    EXPECT_EQ(zCallback().InvokeWith(record.get()), 0u);
}

TEST_F(CallbackFixture, BroadcastRunsInAscendingPriorityNewestFirstAmongEquals)
{
    Listener a("A"), b("B"), c("C"), d("D");
    registry.Add(&a, &Listener::OnChange, 5);
    registry.Add(&b, &Listener::OnChange, 1);
    registry.Add(&c, &Listener::OnChange, 5);
    registry.Add(&d, &Listener::OnChange, 3);
    registry.Broadcast(7);
    // A and C share priority 5, and C was added later, so it runs before A.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"B:7", "D:7", "C:7", "A:7"}));

    zCallbackRegistry empty;
    empty.Broadcast(1); // nothing to call
}

TEST_F(CallbackFixture, ABindingIsRegisteredOnceAtItsFirstPriority)
{
    Listener a("A"), b("B");
    registry.Add(&b, &Listener::OnChange, 5);
    registry.Add(&a, &Listener::OnChange, 1);
    // This repeat is ignored, priority included. Had it moved A to 9, B would have been called
    // first.
    registry.Add(&a, &Listener::OnChange, 9);
    EXPECT_EQ(registry.GetCount(), 2u);
    registry.Add(&a, &Listener::Other, 9); // another method of the same object is another binding
    EXPECT_EQ(registry.GetCount(), 3u);
    registry.Broadcast(0);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"A:0", "B:0", "A:other"}));
}

TEST_F(CallbackFixture, MatchingTellsAdjustmentsApartAndNullMethodsAlike)
{
    Both both;
    using BothCount = void (Both::*)(uint32_t);
    // Both contains Counter twice, so the method cannot be converted to a member of Both directly;
    // going through Left or Right picks the subobject.
    BothCount viaLeft = static_cast<void (Left::*)(uint32_t)>(&Counter::Count);
    BothCount viaRight = static_cast<void (Right::*)(uint32_t)>(&Counter::Count);
    registry.Add(&both, viaLeft, 0);
    registry.Add(&both, viaRight, 0);
    EXPECT_EQ(registry.GetCount(), 2u);
    registry.Broadcast(0);
    EXPECT_EQ(static_cast<Left&>(both).mCount, 1);
    EXPECT_EQ(static_cast<Right&>(both).mCount, 1);
    // Removes only the entry with this adjustment, so the next broadcast raises the right counter
    // to 2 and leaves the left at 1.
    registry.RemoveExact(&both, viaLeft);
    registry.Broadcast(0);
    EXPECT_EQ(static_cast<Left&>(both).mCount, 1);
    EXPECT_EQ(static_cast<Right&>(both).mCount, 2);

    Listener a("A");
    void (Listener::*none)(uint32_t) = nullptr;
    int32_t (Listener::*noneOfAnotherKind)(int16_t) = nullptr;
    zCallbackRegistry nulls;
    nulls.Add(&a, none, 0);
    // Two null methods on one target count as the same binding even though their signatures
    // differ, so the second is not added.
    nulls.Add(&a, noneOfAnotherKind, 0);
    EXPECT_EQ(nulls.GetCount(), 1u);
    nulls.Broadcast(0); // a null method calls nothing
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(CallbackFixture, RemoveObjectRemovesEveryEntryOfThatTarget)
{
    Listener a("A"), b("B");
    registry.Add(&a, &Listener::OnChange, 1);
    registry.Add(&b, &Listener::OnChange, 2);
    registry.Add(&a, &Listener::Other, 3);
    registry.Add(&a, &Listener::Describe, 4);
    // Matches on the target alone: three entries with different methods and priorities go at once,
    // and only B remains.
    registry.RemoveObject(&a);
    EXPECT_EQ(registry.GetCount(), 1u);
    registry.Broadcast(3);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"B:3"}));

    registry.Clear();
    EXPECT_EQ(registry.GetCount(), 0u);
}

namespace {

// Removes other registrations while the registry is calling it.
class Remover {
public:
    Remover(zCallbackRegistry* registry, const void* victim) : mRegistry(registry), mVictim(victim) {}
    void Fire(uint32_t)
    {
        gCalls.push_back("remover");
        mRegistry->RemoveObject(mVictim);
        // Removes its own entry while that entry is being called; only the registration goes, not
        // the object.
        mRegistry->RemoveObject(this);
    }

private:
    zCallbackRegistry* mRegistry;
    const void* mVictim;
};

// Broadcasts again from inside a broadcast, once.
class Echo {
public:
    explicit Echo(zCallbackRegistry* registry) : mRegistry(registry) {}
    void Fire(uint32_t value)
    {
        gCalls.push_back("echo:" + std::to_string(value));
        // The nested broadcast passes 1, so the second call stops here and the recursion ends.
        if (value == 0) mRegistry->Broadcast(1);
    }

private:
    zCallbackRegistry* mRegistry;
};

} // namespace

TEST_F(CallbackFixture, EntriesRemovedDuringABroadcastAreNotCalledAndNotLeftDangling)
{
    Listener next("next"), last("last");
    Remover remover(&registry, &next);
    registry.Add(&remover, &Remover::Fire, 1);
    registry.Add(&next, &Listener::OnChange, 2);
    registry.Add(&last, &Listener::OnChange, 3);
    // The remover runs first and drops both itself and next, so the broadcast must skip next,
    // still reach last, and end with one entry.
    registry.Broadcast(5);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"remover", "last:5"}));
    EXPECT_EQ(registry.GetCount(), 1u);

    gCalls.clear();
    Echo echo(&registry);
    registry.Add(&echo, &Echo::Fire, 0);
    registry.Broadcast(0);
    // The nested broadcast runs the whole list with 1 before the outer one goes on to last with 0.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"echo:0", "echo:1", "last:1", "last:0"}));
}

namespace {

// Constructing one is enough to join gAppListeners, and destroying it takes it out again.
class RecordingListener : public zAppListener {
public:
    explicit RecordingListener(std::string name) : mName(std::move(name)) {}
    void OnAppStart() override { gCalls.push_back(mName + ":start"); }
    void OnAppStop() override { gCalls.push_back(mName + ":stop"); }

private:
    std::string mName;
};

} // namespace

TEST(AppListener, StartAndStopReachListenersInOrderAndStopOnlyOnce)
{
    gCalls.clear();
    // The list is global and may already hold listeners, so the counts are compared with this
    // starting value.
    const uint32_t before = gAppListeners.GetCount();
    {
        RecordingListener first("first");
        RecordingListener second("second");
        EXPECT_EQ(gAppListeners.GetCount(), before + 2);

        BroadcastAppStop(); // none started yet
        EXPECT_TRUE(gCalls.empty());

        BroadcastAppStart();
        EXPECT_TRUE(first.IsActive());
        // Stopping by hand logs once; the repeat and the later broadcast find second inactive, so
        // that broadcast adds only first:stop.
        second.Stop();
        second.Stop();
        BroadcastAppStop();
        EXPECT_EQ(gCalls,
                  (std::vector<std::string>{"first:start", "second:start", "second:stop", "first:stop"}));
    }
    EXPECT_EQ(gAppListeners.GetCount(), before); // destroyed listeners leave the list
    // Both listeners are destroyed by now, so an entry left behind would be called on a dead
    // object.
    BroadcastAppStart();
}
