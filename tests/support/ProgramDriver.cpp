/*
 * Runs the whole program on a second thread against a headless display, while a test drives it
 * with scheduled input and scripted answers. The two threads take turns: a wait on the test's side
 * hands the turn over, and the program runs until a checkpoint in its message handling finds the
 * condition met, the input exhausted or the limit passed, then hands it back. Shared fields rely
 * on this alternation. Input is queued for later moments of virtual time, so the display must
 * exist first. A stop unwinds the program with an exception thrown on its own thread.
 */
#include "tests/support/ProgramDriver.h"

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <exception>
#include <sstream>

#include "framework/base/Random.h"
#include "framework/ui/DialogObserver.h"
#include "game/shell/GameApplication.h"
#include "game/shell/GameRecordsInstall.h"
#include "game/shell/entry/ProgramRun.h"
#include "platform/sys/SysEndSignals.h"
#include "platform/sys/SysPath.h"
#include "platform/ws/WsApi.h"
#include "platform/ws/WsHeadless.h"
#include "tests/support/ScreenArtefact.h"

namespace {

constexpr uint32_t kVirtualStart = 5u * 60u * 60u * 1000u;   // five hours after the machine started
constexpr uint32_t kGapMs = 60;                              // a person's pause between two acts
constexpr size_t kMessagesKept = 24;
// Checkpoints one wait may pass (a loop that neither waits nor lets time pass would otherwise never end).
constexpr uint64_t kCheckpointLimit = 50'000'000;
// Real seconds the program may run without reaching a checkpoint.
constexpr int kHandOverSeconds = 300;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The casts matter: tolower is undefined for a negative char, which a byte above 127 can be.
bool equalNoCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The key and shift state that type a character (0 when no key gives it).
uint8_t keyFor(char ch, bool& shift)
{
    // Letters and digits have key codes equal to their upper-case character: 'a' gives 65 without
    // Shift and 'A' gives 65 with it. Other characters are searched for in the keyboard's own
    // mapping.
    const unsigned char c = static_cast<unsigned char>(ch);
    shift = false;
    if (std::isupper(c)) {
        shift = true;
        return c;
    }
    if (std::islower(c)) return uint8_t(std::toupper(c));
    if (std::isdigit(c)) return c;
    // The unshifted keys are tried first, so a character that two keys can give is typed without
    // Shift.
    for (int k = 1; k < 256; ++k) {
        if (WsKeyCharacter(k, false) == c) return uint8_t(k);
    }
    for (int k = 1; k < 256; ++k) {
        if (WsKeyCharacter(k, true) == c) {
            shift = true;
            return uint8_t(k);
        }
    }
    return 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// The headless display with the driver's checkpoints, answers to message boxes and a short message trace.
class ProgramDriver::Backend : public WsHeadless {
public:
    explicit Backend(ProgramDriver& driver) : WsHeadless(kVirtualStart), mDriver(driver) {}
    // The program owns the display, so the driver's pointer must be cleared when it goes;
    // Display() and the idle check test it for null.
    ~Backend() override { mDriver.mBackend = nullptr; }

    // The checkpoint comes before the messages are handled, so a condition already met hands over
    // before more input is consumed. The queue is not reported as empty here, so an idle wait
    // cannot end at this point.
    void Pump() override
    {
        mDriver.Checkpoint(false, false);
        WsHeadless::Pump();
    }
    void Poll() override
    {
        mDriver.Checkpoint(false, false);
        WsHeadless::Poll();
    }
    void Wait(int32_t timeoutMs) override
    {
        // The test may have queued input while it had the turn, so the pending events are counted
        // again after each checkpoint. An endless wait with still nothing to take goes round and
        // hands over again instead of sleeping for ever.
        for (;;) {
            const bool nothingScripted = PendingEvents() == 0;
            mDriver.Checkpoint(true, nothingScripted && timeoutMs < 0);
            if (PendingEvents() > 0 || timeoutMs >= 0) {
                WsHeadless::Wait(timeoutMs);
                return;
            }
            if (mDriver.mStop) {
                // Winding down after a stop: let time pass rather than wait for input that never comes.
                SysClock::Advance(10);
                return;
            }
        }
    }
    // With a desktop keyboard Key() queues the typed characters as text beside the key events, and
    // the display has to say that it does so.
    bool SuppliesTextInput() const override { return mDriver.mOptions.desktopKeyboard; }
    bool AnswerMessageBox(const std::string& text, const std::string& title, uint32_t flags, int& answer) override
    {
        WsHeadless::AnswerMessageBox(text, title, flags, answer);
        std::string label;
        // A box that does not match the next scripted answer does not come back from this call:
        // Answering ends the run through Fail.
        if (!mDriver.Answering(text, label, "message box \"" + title + "\"")) return false;
        // The key is queued at least 60 ms ahead in virtual time, before the box is up, and is
        // there to be taken once the box runs.
        if (mDriver.mOptions.showMessageBoxes) {
            // The box shows and takes the key as a person's.
            if (equalNoCase(label, "OK") || equalNoCase(label, "Yes")) mDriver.Key(WsKey::Return);
            else if (equalNoCase(label, "Cancel") || equalNoCase(label, "No")) mDriver.Key(WsKey::Escape);
            else mDriver.Fail("the message box \"" + text + "\" is not answered \"" + label + "\" by a key");
            return false;
        }
        if (equalNoCase(label, "OK")) answer = WsBox::AnswerOk;
        else if (equalNoCase(label, "Cancel")) answer = WsBox::AnswerCancel;
        else if (equalNoCase(label, "Yes")) answer = WsBox::AnswerYes;
        else if (equalNoCase(label, "No")) answer = WsBox::AnswerNo;
        else mDriver.Fail("the message box \"" + text + "\" has no button \"" + label + "\"");
        return true;
    }
    void Trace(WsHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam, bool posted) override
    {
        // snprintf cuts a longer line to fit, so a long class name costs only the end of the trace
        // line.
        char line[160];
        std::snprintf(line, sizeof line, "%s 0x%04x to %s (%u) w=%llu l=%lld", posted ? "took" : "sent",
                      unsigned(message), WsGetClassName(window).c_str(), unsigned(window),
                      static_cast<unsigned long long>(wParam), static_cast<long long>(lParam));
        auto& kept = mDriver.mLastMessages;
        // Once 24 lines are kept the oldest is dropped, so a report shows the messages that led up
        // to a stall.
        if (kept.size() == kMessagesKept) kept.erase(kept.begin());
        kept.emplace_back(line);
    }
    bool Tracing() const override { return true; }

private:
    ProgramDriver& mDriver;
};

// The dialogs tell the driver when they are shown; the answer goes in as input.
class ProgramDriver::Observer : public zDialogObserver {
public:
    explicit Observer(ProgramDriver& driver) : mDriver(driver) {}
    void DialogShown(const zDialogInfo& info) override
    {
        std::string answer;
        if (!mDriver.Answering(info.text, answer, info.kind)) return;
        // The answer has been taken from the queue, but the input is left to the test.
        if (answer == kByHand) return;
        // A file dialog's answer is a button's label ("Cancel") or the name to choose.
        if (info.kind == zDialogInfo::kFile && PressButton(info, answer)) return;
        if (info.kind == zDialogInfo::kText || info.kind == zDialogInfo::kFile) {
            // Into the field, everything in it selected, the answer typed over it, Enter.
            const zRect& field = info.editScreenRect;
            // With an empty field rectangle there is nothing to click, and the keys go to whatever
            // has the focus.
            if (field.mRight > field.mLeft && field.mBottom > field.mTop)
                mDriver.Click((field.mLeft + field.mRight) / 2, (field.mTop + field.mBottom) / 2);
            mDriver.Key('A', ProgramDriver::kControl);
            mDriver.Type(answer);
            mDriver.Key(WsKey::Return);
            return;
        }
        // Labels are tried before text, so a comment dialog whose answer equals one of its button
        // labels presses that button and types nothing.
        if (PressButton(info, answer)) return;
        if (info.kind == zDialogInfo::kComment) {
            // A comment to write: into the field, the answer typed over what it holds, then "OK".
            const zRect& field = info.editScreenRect;
            mDriver.Click((field.mLeft + field.mRight) / 2, (field.mTop + field.mBottom) / 2);
            mDriver.Key('A', ProgramDriver::kControl);
            mDriver.Type(answer);
            if (PressButton(info, "OK")) return;
        }
        std::string labels;
        for (const zDialogButtonInfo& button : info.buttons) labels += " \"" + button.label + "\"";
        mDriver.Fail("the question \"" + info.text + "\" has no button \"" + answer + "\" (its buttons:" + labels + ")");
    }

private:
    // Clicks the button labelled `label`; false when there is none.
    bool PressButton(const zDialogInfo& info, const std::string& label)
    {
        for (const zDialogButtonInfo& button : info.buttons) {
            // The label must match exactly, case included, unlike the answers to message boxes.
            if (button.label != label) continue;
            const zRect& r = button.screenRect;
            // The click goes to the middle: edges 10 and 50 give 30.
            mDriver.Click((r.mLeft + r.mRight) / 2, (r.mTop + r.mBottom) / 2);
            return true;
        }
        return false;
    }

    ProgramDriver& mDriver;
};

// ---------------------------------------------------------------------------------------------------
ProgramDriver::ProgramDriver() : ProgramDriver(Options()) {}

// The observer is given a driver still under construction and only stores the reference; nothing
// calls it until ProgramMain installs it.
ProgramDriver::ProgramDriver(const Options& options) : mOptions(options), mObserver(std::make_unique<Observer>(*this))
{
    if (mOptions.dataFolder.empty()) mOptions.dataFolder = ORRINDEL_DEMO_DIR;
}

ProgramDriver::~ProgramDriver()
{
    if (mThread.joinable()) {
        // A program still held at a checkpoint gets the turn once more with mStop set, which makes
        // it throw and unwind. One that was started but never waited for skips RunProgram
        // altogether. The thread must be finished before the members it uses are destroyed.
        if (mRunning) {
            std::unique_lock<std::mutex> lock(mMutex);
            mStop = true;
            mWaitKind = WaitKind::kExit;
            mTurn = Turn::kProgram;
            mTurnChanged.notify_all();
            mTurnChanged.wait(lock, [this] { return !mRunning && mTurn == Turn::kTest; });
        }
        mThread.join();
    }
    // Leftover answers are reported only when the run had no failure of its own, since a run cut
    // short leaves answers unused anyway.
    if (!mAnswers.empty() && mFailure.empty()) {
        std::string unused;
        for (const ScriptedAnswer& a : mAnswers) unused += " \"" + a.question + "\"";
        ADD_FAILURE() << "scripted answers never asked for:" << unused;
    }
}

void ProgramDriver::Start()
{
    // The thread stays joinable until the destructor, so a driver runs its program once; a second
    // call does nothing, even after the program has ended.
    if (mThread.joinable()) return;
    mRunning = true;
    mThread = std::thread([this] { ProgramMain(); });
}

// The body of the program's thread. Whatever way the run ends, by return or by exception, control
// comes to the same clean-up and then to the final hand-over.
void ProgramDriver::ProgramMain()
{
    {
        // Nothing runs until the first wait gives the turn, so answers scripted after Start() are
        // still in place in time.
        std::unique_lock<std::mutex> lock(mMutex);
        mTurnChanged.wait(lock, [this] { return mTurn == Turn::kProgram; });
    }
    ProgramOptions options;
    options.dataFolder = mOptions.dataFolder;
    options.programFolder = ProgramFolder();
    options.start = mOptions.start;
    options.document = mOptions.document;
    options.makeBackend = [this]() -> std::unique_ptr<WsBackend> {
        auto backend = std::make_unique<Backend>(*this);
        // A borrowed pointer: the program owns the display, and the display's destructor clears
        // this again.
        mBackend = backend.get();
        return backend;
    };
    // The document handed to the start as a new process has it, whatever an earlier run or test in this process
    // left (the run itself starts from the game tables and the player's records as they stand before the first
    // game).
    gStartupDocument = zFile();
    gStartupDocumentPending = 0;
    SeedRandom(mOptions.randomSeed);
    zDialogObserver* previous = SetDialogObserver(mObserver.get());
    try {
        // A StopProgram needs no message here, because Fail has already stored its reason and a
        // stop from the destructor is no failure. The other handlers keep an earlier reason, as
        // the first one is nearest to the cause.
        if (!mStop) mExitCode = RunProgram(options);
    } catch (const StopProgram&) {
        mExitCode = -1;
    } catch (const std::exception& e) {
        mExitCode = -1;
        if (mFailure.empty()) mFailure = std::string("the program ended with an exception: ") + e.what();
    } catch (...) {
        mExitCode = -1;
        if (mFailure.empty()) mFailure = "the program ended with an exception";
    }
    SetDialogObserver(previous);
    // The run leaves the end signals caught until the process ends; this process goes on with its own handlers.
    sysReleaseEndSignals();
    // The records (the event journal and the e-mail game) end with the run, as they do with a process, so the next
    // run in this process starts with its own.
    uninstallGameRecords();
    // The per-user folder goes with the temporary directory: whatever runs next in this process finds its own.
    sysForgetProgramFolder();
    // This hand-over comes last: after it the test thread may go on at once, and it must find the
    // observer, the records and the folder already put back.
    std::unique_lock<std::mutex> lock(mMutex);
    mRunning = false;
    mOutcome = Outcome::kEnded;
    mTurn = Turn::kTest;
    mTurnChanged.notify_all();
}

void ProgramDriver::Checkpoint(bool queueEmpty, bool waitsForInput)
{
    static thread_local bool inside = false;   // a predicate that polls must not come back here
    if (inside) return;
    // Counted since the wait began, as Wait() sets it to zero; the count ends loops in which
    // virtual time stands still.
    ++mCheckpoints;
    if (mStop) {
        // The first checkpoint after a stop throws. Later ones mostly pass, since code that runs
        // during unwinding may handle messages itself and a second exception there could end the
        // process. Each 100000th throws again, to break a loop that swallowed the first.
        if (!mStopThrown || mCheckpoints % 100000 == 0) {
            mStopThrown = true;
            throw StopProgram{};
        }
        return;
    }
    bool reached = false;
    if (mWaitKind == WaitKind::kIdle) {
        // Idle needs a call from the display's Wait and no scheduled event left, so input queued
        // for a later moment keeps the program from counting as idle.
        reached = queueEmpty && mBackend != nullptr && mBackend->PendingEvents() == 0;
    } else if (mWaitKind == WaitKind::kWindow || mWaitKind == WaitKind::kPredicate) {
        // The flag is cleared on the exception path too; left set, it would switch off the
        // checkpoints of this thread for good.
        inside = true;
        try {
            reached = mDone();
        } catch (...) {
            inside = false;
            throw;
        }
        inside = false;
    }
    const uint32_t now = SysClock::Now();
    // Zero means that the wait has not started its clock, so the lowest bit is set to keep a clock
    // reading of 0 from looking unset. This can put the start 1 ms ahead of now.
    if (mWaitStart == 0) mWaitStart = now | 1;
    // The order decides ties: a condition that is met wins over a blocked program, and that over
    // the limit. The time passed is a signed 32-bit difference, so it survives the clock's wrap
    // and gives -1, not a huge number, when the start was rounded up.
    if (reached) HandOver(Outcome::kReached);
    else if (waitsForInput) HandOver(Outcome::kBlocked);
    else if (int64_t(int32_t(now - mWaitStart)) > int64_t(mLimitMs) || mCheckpoints > kCheckpointLimit)
        HandOver(Outcome::kLimit);
}

// Called on the program's thread, deep inside its message handling. It sleeps there with the
// program's whole stack in place and returns to the same point when the next wait begins.
void ProgramDriver::HandOver(Outcome outcome)
{
    {
        std::unique_lock<std::mutex> lock(mMutex);
        mOutcome = outcome;
        mWaitKind = WaitKind::kNone;
        mTurn = Turn::kTest;
        mTurnChanged.notify_all();
        // The wait releases the mutex, which lets the test thread see the new turn; the condition
        // guards against waking early.
        mTurnChanged.wait(lock, [this] { return mTurn == Turn::kProgram; });
    }
    // The destructor may have asked for a stop while the program slept, and the program must not
    // go on from here then.
    if (mStop) {
        mStopThrown = true;
        throw StopProgram{};
    }
}

// Runs on the program's thread and does not return. The reason is kept for the test thread, whose
// current wait reports it once the program has unwound. Setting mStopThrown as well lets
// checkpoints met on the way out pass.
void ProgramDriver::Fail(const std::string& reason)
{
    if (mFailure.empty()) mFailure = reason;
    mStop = true;
    mStopThrown = true;
    throw StopProgram{};
}

bool ProgramDriver::Answering(const std::string& text, std::string& answer, const std::string& kind)
{
    // Only the front of the queue is looked at, so answers must be scripted in the order the
    // questions come. A part of the text is enough: "Quit" matches "Quit the game?", and an empty
    // question matches any text.
    if (mAnswers.empty() || !contains(text, mAnswers.front().question)) {
        std::string scripted = mAnswers.empty() ? "nothing" : "\"" + mAnswers.front().question + "\" next";
        Fail("the program asked (" + kind + ") \"" + text + "\" with no scripted answer (scripted: " + scripted + ")");
    }
    answer = mAnswers.front().answer;
    mAnswers.pop_front();
    mAsked.push_back(text + " -> " + answer);
    return true;
}

// ---------------------------------------------------------------------------------------------------
::testing::AssertionResult ProgramDriver::Wait(WaitKind kind, const std::function<bool()>& done, uint32_t limitMs,
                                               const std::string& what)
{
    // The first wait starts the program if Start() was not called.
    if (!mThread.joinable()) Start();
    if (mRunning) {
        std::unique_lock<std::mutex> lock(mMutex);
        mWaitKind = kind;
        mDone = done;
        // Zero leaves the clock to be started by the first checkpoint, so the limit counts from
        // the moment the program next handles messages.
        mWaitStart = 0;
        mLimitMs = limitMs;
        mCheckpoints = 0;
        mTurn = Turn::kProgram;
        mTurnChanged.notify_all();
        // A program that loops without ever reaching a checkpoint cannot be stopped from here: rather than hang
        // the test run, end the process with the reason.
        if (!mTurnChanged.wait_for(lock, std::chrono::seconds(kHandOverSeconds), [this] { return mTurn == Turn::kTest; })) {
            std::fprintf(stderr, "ProgramDriver: waiting for %s, the program ran %d s without taking a message\n",
                         what.c_str(), kHandOverSeconds);
            std::fflush(stderr);
            std::abort();
        }
        // Dropped at once, so that what the predicate captured is not kept beyond this wait.
        mDone = nullptr;
    } else {
        mOutcome = Outcome::kEnded;
    }
    switch (mOutcome) {
    case Outcome::kReached: return ::testing::AssertionSuccess();
    case Outcome::kBlocked:
        // A program blocked for want of input is idle, so this wait succeeds where the others fail
        // with a report.
        if (kind == WaitKind::kIdle) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "waiting for " << what
                                             << ": the program waits for input that nothing scripted gives\n"
                                             << Report();
    case Outcome::kLimit:
        return ::testing::AssertionFailure() << "waiting for " << what << ": not reached within " << limitMs
                                             << " ms of the program's time\n" << Report();
    case Outcome::kEnded: break;
    }
    // The program's end satisfies only a wait for the exit, and only without a recorded failure. A
    // wait for a window, a predicate or idleness fails, as what it waited for can no longer come.
    if (kind == WaitKind::kExit && mFailure.empty()) return ::testing::AssertionSuccess();
    if (!mFailure.empty()) return ::testing::AssertionFailure() << "waiting for " << what << ": " << mFailure;
    return ::testing::AssertionFailure() << "waiting for " << what << ": the program ended (exit code " << mExitCode
                                         << ")";
}

::testing::AssertionResult ProgramDriver::RunUntilWindow(const std::string& title, uint32_t limitMs)
{
    // The check runs on the program's thread at its checkpoints. The title is copied into the
    // lambda.
    return Wait(WaitKind::kWindow, [this, title] { return HasWindow(title); }, limitMs,
                "the window \"" + title + "\"");
}

::testing::AssertionResult ProgramDriver::RunUntilIdle(uint32_t limitMs)
{
    return Wait(WaitKind::kIdle, nullptr, limitMs, "the program to be idle");
}

::testing::AssertionResult ProgramDriver::RunUntil(const std::function<bool()>& done, uint32_t limitMs,
                                                   const std::string& what)
{
    // The predicate is called on the program's thread while the test thread sleeps in Wait(), so
    // it can read the program's state without a lock. It may poll for messages: nested checkpoints
    // return at once.
    return Wait(WaitKind::kPredicate, done, limitMs, what);
}

::testing::AssertionResult ProgramDriver::RunUntilExit(int* exitCode, uint32_t limitMs)
{
    ::testing::AssertionResult result = Wait(WaitKind::kExit, nullptr, limitMs, "the program to end");
    // Stored for a failed wait too, so the value means an exit code only when the result is a
    // success.
    if (exitCode != nullptr) *exitCode = mExitCode;
    return result;
}

void ProgramDriver::Answer(const std::string& question, const std::string& answer)
{
    mAnswers.push_back({question, answer});
}

// ---------------------------------------------------------------------------------------------------
uint32_t ProgramDriver::NextAct(uint32_t length)
{
    // Places an act of the given length after those already queued and returns its delay from now.
    // At time 1000 with nothing queued, a click of 100 ms starts at 1060 and returns 60; a second
    // one made at once starts at 1220, 60 ms after the first ends at 1160, and returns 220.
    const uint32_t now = SysClock::Now();
    uint32_t start = now + kGapMs;
    // The signed difference keeps the comparison right when the 32-bit clock wraps.
    if (int32_t(mInputEnd - now) > 0) start = mInputEnd + kGapMs;
    mInputEnd = start + length;
    return start - now;
}

WsHeadless& ProgramDriver::Display() const
{
    // Input needs a display, which exists only between the program's start-up and its end, so a
    // wait has to come before the first act.
    if (mBackend == nullptr) throw std::logic_error("the program is not running");
    return *mBackend;
}

void ProgramDriver::Click(int x, int y)
{
    // The pointer arrives first, the button goes down 20 ms later and comes up at 100 ms, the end
    // of the reserved time.
    const uint32_t at = NextAct(100);
    Display().MoveMouse(x, y, at);
    Display().Press(0, at + 20);
    Display().Release(0, at + 100);
}

void ProgramDriver::RightClick(int x, int y)
{
    const uint32_t at = NextAct(100);
    Display().MoveMouse(x, y, at);
    Display().Press(1, at + 20);
    Display().Release(1, at + 100);
}

void ProgramDriver::MovePointer(int x, int y)
{
    Display().MoveMouse(x, y, NextAct(20));
}

void ProgramDriver::Drag(int fromX, int fromY, int toX, int toY)
{
    constexpr int kSteps = 10;
    constexpr uint32_t kStepMs = 16;
    // Reserves 60 + 10 * 16 + 40 = 260 ms, which is when the button is released. The ten moves
    // fall between 76 and 220 ms.
    const uint32_t at = NextAct(60 + kSteps * kStepMs + 40);
    Display().MoveMouse(fromX, fromY, at);
    Display().Press(0, at + 40);
    for (int i = 1; i <= kSteps; ++i) {
        // Multiplying before dividing makes the last step land exactly on the target: from 100 to
        // 150 the moves go 105, 110 and so on to 150.
        Display().MoveMouse(fromX + (toX - fromX) * i / kSteps, fromY + (toY - fromY) * i / kSteps,
                            at + 60 + uint32_t(i) * kStepMs);
    }
    Display().Release(0, at + 60 + kSteps * kStepMs + 40);
}

void ProgramDriver::Key(uint8_t code, uint32_t modifiers)
{
    const uint32_t at = NextAct(100);
    std::vector<uint8_t> held;
    if (modifiers & kShift) held.push_back(WsKey::Shift);
    if (modifiers & kControl) held.push_back(WsKey::Control);
    if (modifiers & kAlt) held.push_back(WsKey::Alt);
    // Modifiers go down 20 ms before the key and come up 20 ms after it, so the key's whole press
    // falls within them.
    for (uint8_t k : held) Display().KeyDown(k, at);
    Display().KeyDown(code, at + 20);
    // Text goes along only for printable ASCII without Control or Alt; Control+A must select and
    // not also type an "a".
    if (mOptions.desktopKeyboard && (modifiers & (kControl | kAlt)) == 0) {
        const uint32_t ch = WsKeyCharacter(code, (modifiers & kShift) != 0);
        if (ch >= 0x20 && ch < 0x7F) Display().TypeText(std::string(1, char(ch)), at + 20);
    }
    Display().KeyUp(code, at + 80);
    for (uint8_t k : held) Display().KeyUp(k, at + 100);
}

void ProgramDriver::Type(const std::string& text)
{
    for (char ch : text) {
        bool shift = false;
        const uint8_t key = keyFor(ch, shift);
        if (key == 0) {
            // A character without a key fails the test but does not stop the typing; the rest of
            // the text still goes in.
            ADD_FAILURE() << "no key types '" << ch << "'";
            continue;
        }
        Key(key, shift ? kShift : 0);
    }
}

void ProgramDriver::ClickIn(const std::string& title, int x, int y)
{
    int screenX = 0, screenY = 0;
    // The position is worked out now, while the click happens later, so a window that moves in
    // between is not followed.
    if (!ClientToScreen(title, x, y, screenX, screenY)) {
        ADD_FAILURE() << "no window \"" << title << "\" to click in; windows on the screen:\n" << WindowList();
        return;
    }
    Click(screenX, screenY);
}

void ProgramDriver::Close()
{
    Display().RequestClose(NextAct(10));
}

// ---------------------------------------------------------------------------------------------------
std::vector<ProgramDriver::WindowInfo> ProgramDriver::Windows() const
{
    std::vector<WindowInfo> list;
    // Without a running program there is no window system to ask, and the list is empty, not an
    // error.
    if (!mRunning || !WsIsRunning()) return list;
    const WsHandle active = WsGetActiveWindow();
    for (WsHandle handle : WsTopLevelWindows()) {
        WindowInfo info;
        info.handle = handle;
        info.title = WsGetText(handle);
        info.className = WsGetClassName(handle);
        const GdiRect r = WsGetWindowRect(handle);
        info.left = r.left;
        info.top = r.top;
        info.right = r.right;
        info.bottom = r.bottom;
        info.visible = WsIsVisible(handle);
        info.active = handle == active;
        list.push_back(info);
    }
    return list;
}

std::string ProgramDriver::WindowList() const
{
    std::ostringstream out;
    for (const WindowInfo& w : Windows()) {
        out << "  \"" << w.title << "\" (" << w.className << ") " << w.left << "," << w.top << " - " << w.right << ","
            << w.bottom << (w.visible ? "" : " hidden") << (w.active ? " active" : "") << "\n";
    }
    return out.str();
}

bool ProgramDriver::HasWindow(const std::string& title) const
{
    if (!WsIsRunning()) return false;
    for (WsHandle handle : WsTopLevelWindows()) {
        // The title must match in full, and hidden windows do not count.
        if (WsIsVisible(handle) && WsGetText(handle) == title) return true;
    }
    return false;
}

bool ProgramDriver::ClientToScreen(const std::string& title, int x, int y, int& screenX, int& screenY) const
{
    if (!mRunning || !WsIsRunning()) return false;
    for (WsHandle handle : WsTopLevelWindows()) {
        // The first visible window with the title is used; when two share it, the others are
        // passed over.
        if (!WsIsVisible(handle) || WsGetText(handle) != title) continue;
        const GdiPoint p = WsClientToScreen(handle, GdiPoint{x, y});
        screenX = p.x;
        screenY = p.y;
        return true;
    }
    return false;
}

std::string ProgramDriver::Report() const
{
    // Called from Wait() while the program is held at a checkpoint, so the windows and messages do
    // not change as they are read.
    std::string report = "windows on the screen, top first:\n" + WindowList();
    report += "last messages:\n";
    for (const std::string& line : mLastMessages) report += "  " + line + "\n";
    if (!mAsked.empty()) {
        report += "questions answered:\n";
        for (const std::string& q : mAsked) report += "  " + q + "\n";
    }
    return report;
}

std::string ProgramDriver::Screenshot(const std::string& name) const
{
    // An empty string means that there was no screen to save.
    if (!mRunning || !WsIsRunning()) return std::string();
    return saveScreenArtefact(name);
}
