// Hooks and owned globals removed once: by their owner's step or by their end, never twice, never by an object
// they were moved from.
#include <gtest/gtest.h>

#include <utility>

#include "framework/base/ScopedInstall.h"

namespace {

int gSlot = 0;

TEST(ScopedInstallTest, PutsBackWhatTheSlotHeldOnceWhetherRemovedOrEnded)
{
    gSlot = 1;
    {
        ScopedInstall<int> hook(gSlot, 2);
        EXPECT_EQ(gSlot, 2);
        hook.Remove();
        EXPECT_EQ(gSlot, 1);
        // Set again by someone else: neither a second removal nor the end touches it.
        gSlot = 3;
        hook.Remove();
    }
    EXPECT_EQ(gSlot, 3);
    {
        ScopedInstall<int> first(gSlot, 4);
        ScopedInstall<int> second(std::move(first));
        first.Remove();
        EXPECT_EQ(gSlot, 4) << "the object moved from no longer removes";
        ScopedInstall<int> third;
        third = std::move(second);
        EXPECT_FALSE(second.IsInstalled());
        EXPECT_TRUE(third.IsInstalled());
    }
    EXPECT_EQ(gSlot, 3);
}

TEST(ScopedInstallTest, HookSetThroughCallsIsRemovedOnce)
{
    int installs = 0;
    int removals = 0;
    {
        ScopedHook hook([&installs] { ++installs; }, [&removals] { ++removals; });
        EXPECT_EQ(installs, 1);
        ScopedHook moved(std::move(hook));
        hook.Remove();
        EXPECT_EQ(removals, 0);
        moved.Remove();
        moved.Remove();
        EXPECT_EQ(removals, 1);
        ScopedHook replaced([] {}, [&removals] { removals += 10; });
        replaced = ScopedHook([] {}, [] {});
        EXPECT_EQ(removals, 11) << "a hook replaced is removed first";
    }
    EXPECT_EQ(removals, 11);
}

struct Counted {
    static int alive;
    Counted() { ++alive; }
    ~Counted() { --alive; }
};
int Counted::alive = 0;
Counted* gCounted = nullptr;

TEST(ScopedInstallTest, GlobalOwnerDeletesWhatTheGlobalHoldsAndLeavesItNull)
{
    {
        GlobalOwner<Counted> owner(gCounted);
        owner.Reset(new Counted);
        EXPECT_EQ(gCounted, owner.Get());
        // The same object again is kept; another replaces it.
        owner.Reset(gCounted);
        EXPECT_EQ(Counted::alive, 1);
        owner.Reset(new Counted);
        EXPECT_EQ(Counted::alive, 1);
        owner.Reset();
        EXPECT_EQ(gCounted, nullptr);
        EXPECT_EQ(Counted::alive, 0);
        // An object made elsewhere and put in the global goes with the owner.
        gCounted = new Counted;
    }
    EXPECT_EQ(gCounted, nullptr);
    EXPECT_EQ(Counted::alive, 0);
}

// The object going sees the global already changed, as with unique_ptr::reset: nothing its destructor reaches can
// find it there half taken down.
struct SeesGlobal;
SeesGlobal* gSeesGlobal = nullptr;
struct SeesGlobal {
    static SeesGlobal* seenAtEnd;
    ~SeesGlobal() { seenAtEnd = gSeesGlobal; }
};
SeesGlobal* SeesGlobal::seenAtEnd = nullptr;

TEST(ScopedInstallTest, GlobalOwnerChangesTheGlobalBeforeTheOldObjectGoes)
{
    GlobalOwner<SeesGlobal> owner(gSeesGlobal);
    SeesGlobal* first = new SeesGlobal;
    owner.Reset(first);
    SeesGlobal* second = new SeesGlobal;
    owner.Reset(second);
    EXPECT_EQ(SeesGlobal::seenAtEnd, second);
    owner.Reset();
    EXPECT_EQ(SeesGlobal::seenAtEnd, nullptr);
    EXPECT_EQ(gSeesGlobal, nullptr);
}

}  // namespace
