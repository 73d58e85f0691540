// The run loop, quitting, nested loops, class registration, wave volume and the program's exit code.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "framework/base/AppHooks.h"
#include "framework/graphics/SoundEffects.h"
#include "framework/ui/ProgramEntry.h"

namespace {
struct Quitter {
    bool force;
    void Hit() { zApplication::Quit(force); }
};
// Refuses every polite request to quit, so only a forced one can change the run state.
class Reluctant : public zApplication {
public:
    bool MayQuit() override { return false; }
};
}  // namespace

TEST_F(UiTest, RunEndsAfterTheStepInWhichQuitTrueWasAsked)
{
    EXPECT_EQ(app->GetRunState(), zApplication::kRunStateBuilt);
    Quitter q{true};
    // The timer is set up before Run because Run returns only once something inside the loop has
    // asked to quit.
    new zOneShotTimer(&q, &Quitter::Hit);
    app->Run();
    EXPECT_EQ(app->GetRunState(), zApplication::kRunStateQuitting);
}

TEST_F(UiTest, QuitFalseAsksMayQuitAndTheFoundationHookReachesTheApplication)
{
    delete app;
    auto* reluctant = new Reluctant();
    // The fixture's pointer has to follow the replacement, since the old application is already
    // deleted.
    app = reluctant;
    app->Start();
    zApplication::Quit(false);
    EXPECT_EQ(app->GetRunState(), zApplication::kRunStateBuilt);
    RequestApplicationQuit(true);   // the foundation's error reporting answering "quit"
    EXPECT_EQ(app->GetRunState(), zApplication::kRunStateQuitting);
}

TEST_F(UiTest, PostedQuitOnlySetsTheExitCode)
{
    gExitCode = 0;
    // A posted quit message carries only an exit code: one event step stores the 7, and the run
    // state stays as it was.
    WsPostQuitMessage(7);
    ProcessEvent();
    EXPECT_EQ(gExitCode, 7);
    EXPECT_EQ(app->GetRunState(), zApplication::kRunStateBuilt);
    gExitCode = 0;
}

TEST_F(UiTest, NestedModalLoopsRunTimersAndReturnInOrder)
{
    // A timer callback opens a nested loop (as a modal window would) that ends when a later timer fires; a
    // quit asked inside it ends the outer run loop only after the nested loop returned.
    struct Modal {
        bool done = false;
        bool innerReturned = false;
        zTimer* self = nullptr;
        void Open()
        {
            // Stopped before the nested loop starts, so this timer cannot fire again and enter
            // Open a second time while the first call is still waiting.
            self->Stop();
            struct Ender {
                Modal* m;
                void Hit()
                {
                    m->done = true;
                    // The nested loop watches done, not the run state, so the quit asked here does
                    // not cut it short; Open still reaches its last line before Run returns.
                    zApplication::Quit(true);
                }
            } ender{this};
            // The timer and its target live in Open's frame. The loop below keeps that frame alive
            // until the timer has fired.
            zTimer end(&ender, &Ender::Hit);
            end.SetDelay(50);
            end.Start();
            while (!done) ProcessEvent();
            innerReturned = true;
        }
    } modal;
    zTimer open(&modal, &Modal::Open);
    // Has to be set before Start, because Open stops the timer through this pointer.
    modal.self = &open;
    open.Start();
    app->Run();
    EXPECT_TRUE(modal.innerReturned);
    EXPECT_EQ(app->GetRunState(), zApplication::kRunStateQuitting);
}

TEST_F(UiTest, ClassNamesRegisterOnceAndAnEmptyNameThrows)
{
    // The list of names is global and may already hold entries, so the test counts from its
    // present size.
    const uint32_t before = gRegisteredClassNames.GetCount();
    RegisterWindowClassOnce(zString("Probe"), &PaneWindowProc, 0x1003);
    RegisterWindowClassOnce(zString("Probe"), &PaneWindowProc, 0x1003);
    EXPECT_EQ(gRegisteredClassNames.GetCount(), before + 1);
    EXPECT_THROW(RegisterWindowClassOnce(zString(), &PaneWindowProc, 0), zException);
    EXPECT_EQ(gRegisteredClassNames.GetCount(), before + 1);
}

TEST(WaveVolume, PercentAndChannelValuesRoundToNearest)
{
    // Half of 65535 is 32767.5, and the expected 0x7FFF is 32767: an exact half goes down.
    EXPECT_EQ(WaveVolumeFromPercent(50), 0x7FFF);
    EXPECT_EQ(WaveVolumeFromPercent(100), 0xFFFF);
    EXPECT_EQ(WaveVolumeFromPercent(0), 0);
    // 32768 * 100 / 65535 is just over 50, which rounds to 50.
    EXPECT_EQ(PercentFromWaveVolume(0x8000), 50);
    EXPECT_EQ(PercentFromWaveVolume(0xFFFF), 100);
    SetMasterWaveVolume(30);
    EXPECT_EQ(MasterWaveVolume(), 30);
    // The volume is global, so the 30 must not carry over into later tests.
    SetMasterWaveVolume(100);
}

namespace {
// The program entry and the fatal error hook take plain function pointers with no context, so
// their results go into variables at this level.
int sStarted = 0;
void CountStart() { ++sStarted; }
void ThrowingStart() { ThrowException(exNilPtr); }
zString sFatal;
// Assigning the exception to a string keeps its name, which the test compares with "exNilPtr"
// afterwards.
void RecordFatal(zException e) { sFatal = e; }
}  // namespace

TEST_F(UiTest, ProgramEntryRefusesASecondCopyWhileTheMainWindowExists)
{
    sStarted = 0;
    EXPECT_EQ(RunProgramEntry(1, 0, &CountStart), 0);
    EXPECT_EQ(sStarted, 1);
    auto* main = new zWindow(zRect(0, 0, 640, 480));
    main->SetTitle(zString("Orrindel"));
    main->Open();
    // With the titled window open, the entry still returns 0 but never calls the start function,
    // so the counter stays at 1. The return value alone does not tell the two cases apart.
    EXPECT_EQ(RunProgramEntry(1, 0, &CountStart), 0);
    EXPECT_EQ(sStarted, 1);   // nothing of the game ran
    EXPECT_EQ(gPlatformId, 2);
}

TEST_F(UiTest, ProgramEntryHandsEscapingExceptionsToTheFatalErrorHook)
{
    const FatalErrorHook previous = gFatalErrorHook;
    gFatalErrorHook = &RecordFatal;
    // A run that ends on a fatal error is a failed run.
    EXPECT_EQ(RunProgramEntry(1, 0, &ThrowingStart), 1);
    // The hook and the exit code are global; both are put back before the last check so that later
    // tests do not inherit them.
    gFatalErrorHook = previous;
    gExitCode = 0;
    EXPECT_TRUE(sFatal == "exNilPtr");
}
