#pragma once
// The program driver: the whole program, started in the test's process as the program's entry starts it
// (RunProgram: same start routine, same start-up steps, the build's demo data), on the headless window system and
// its virtual clock, with a fresh per-user folder in a temporary directory for each driver. The test acts as a
// person would: it clicks, drags and types through the window system's input routing (never calling a window's
// handler), waits for what it expects to see, answers the questions the program asks, and looks at the screen,
// the windows and the files.
//
// How the test and the program take turns
// ---------------------------------------
// The program runs its own loops: the start routine, the intro, every modal dialog, the run loop, each calling the
// message step until its own condition holds. A test cannot run those loops for it, and it cannot be called from
// inside them without holding up the program's own control flow. So the program runs on a thread of its own, and
// the two threads strictly take turns, as coroutines would: exactly one of them runs at any time, and each hand-over
// goes through one mutex, so everything one wrote is seen by the other.
//
//  - The program thread hands over at its checkpoints, the places where the window system asks its backend for
//    input (each message retrieval, each polling call, each wait of an empty queue). There the driver's backend
//    looks at what the test is waiting for: when it holds (a window with that title is shown, the queue is empty
//    and all scripted input delivered, the test's predicate is true), or when the wait has gone on past its limit,
//    or when the program waits for input that only the test can give, control goes back to the test.
//  - The test thread runs while the program is stopped at a checkpoint. Everything the window system holds is at
//    rest then, so the test may read windows, the screen and the game's tables freely. Input it gives (Click, Type,
//    ...) is put on the headless backend's timeline at virtual times a person's hands would take; the program takes
//    it when its clock reaches those times, during the test's next wait. The test never mutates the program's
//    state directly.
//  - Questions (alerts, text input, message boxes) are answered from a queue the test filled beforehand with
//    Answer(). The dialog tells the driver once it is shown and before its modal loop runs (the dialog observer);
//    the driver then puts the answer on the timeline as input: a click on the button with the answer's label, or a
//    click into the field, the text typed and Enter (a comment window: typed, then its "OK"). A question with no
//    scripted answer (or an answer that names no button) stops the program and fails the next wait, naming the
//    question and what was scripted.
//  - Every wait ends. It fails, with the windows on the screen and the last messages, when the program waits for
//    input that nothing scripted will give, when its limit of virtual time passes, or when the program ends. A
//    program that runs for minutes of real time without reaching a checkpoint (a loop that takes no messages)
//    cannot be stopped: the test process then ends with a message naming the wait.
//  - Tests share processes: under ctest a test program runs in a few processes (its shards), each running its share
//    of the tests one after another, and a test program run by hand runs all of them in one. So each run starts from
//    the game's tables, the player's records and the document handed to the start (none unless the driver names
//    one) as a new process has them, with the game's generator seeded and the
//    records and the per-user folder of the run before gone, and the window system is started and shut down with
//    the run. Other process-wide state (a setting or hook a test changes by hand) is what the last test left: a
//    test that changes it puts it back. The shell's tests pass in any order (run with --gtest_shuffle).
//  - A test ends the program as a person would (a close request, the quit command) and waits with
//    RunUntilExit. A driver destroyed while the program still runs stops it: the program thread unwinds from its
//    checkpoint with an exception of the driver's own, and the window system is shut down on the way out.
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "framework/ui/ProgramEntry.h"
#include "platform/ws/WsTypes.h"
#include "tests/support/TempDir.h"

class WsHeadless;

class ProgramDriver {
public:
    struct Options {
        StartGameRoutine start = nullptr;   // null: the program's own start routine
        std::string dataFolder;             // empty: the build's demo data
        uint32_t randomSeed = 1;            // the game's generator at the program's start (1: as a new process)
        std::string document;               // a document named on the command line; empty: none
        // The per-user folder; empty: a new temporary one of the driver's own. A later run given an earlier
        // run's folder starts as the program starts again on the same machine.
        std::string programFolder;
        // Keys typed as a desktop delivers them: each printable key's character comes as text of its own right
        // after the key goes down (from the keyboard layout), as the real display's backend gives it, rather than
        // being made from the key by the window system.
        bool desktopKeyboard = false;
        // Message boxes shown as the window system's own boxes and answered by keys (Enter for "OK" or "Yes",
        // Escape for "Cancel" or "No"), rather than answered before they show.
        bool showMessageBoxes = false;
    };
    struct WindowInfo {
        WsHandle handle = 0;
        std::string title;
        std::string className;
        int left = 0, top = 0, right = 0, bottom = 0;
        bool visible = false;
        bool active = false;
    };
    // Virtual milliseconds a wait may take unless told otherwise.
    static constexpr uint32_t kDefaultLimitMs = 120000;

    ProgramDriver();
    explicit ProgramDriver(const Options& options);
    ~ProgramDriver();
    ProgramDriver(const ProgramDriver&) = delete;
    ProgramDriver& operator=(const ProgramDriver&) = delete;

    // The per-user folder of this run (its own: an empty folder at first); files may be put there before the
    // program starts.
    const std::string& ProgramFolder() const
    {
        return mOptions.programFolder.empty() ? mHome.Path() : mOptions.programFolder;
    }

    // Starts the program (the first wait starts it too); it runs during the waits below.
    void Start();

    // ---- input, as a person gives it (each act begins when the one before has ended) ----
    void Click(int x, int y);
    void RightClick(int x, int y);
    void Drag(int fromX, int fromY, int toX, int toY);
    // The pointer moved to (x, y) in one step, no button held.
    void MovePointer(int x, int y);
    // A key (WsKey) with the modifiers held around it.
    static constexpr uint32_t kShift = 1, kControl = 2, kAlt = 4;
    void Key(uint8_t code, uint32_t modifiers = 0);
    // Keys for each character (shift for capitals and shifted signs).
    void Type(const std::string& text);
    // A click at (x, y) of the client area of the shown top-level window titled `title` (window coordinates, as a
    // window lays out its panes); fails the test when there is no such window.
    void ClickIn(const std::string& title, int x, int y);
    // The person closes the program's window (the display's close button).
    void Close();

    // ---- waits ----
    ::testing::AssertionResult RunUntilWindow(const std::string& title, uint32_t limitMs = kDefaultLimitMs);
    // Until all scripted input is delivered and the program waits with nothing queued.
    ::testing::AssertionResult RunUntilIdle(uint32_t limitMs = kDefaultLimitMs);
    // Until done() holds; it runs on the program's thread at its checkpoints, so it may look at anything.
    ::testing::AssertionResult RunUntil(const std::function<bool()>& done, uint32_t limitMs = kDefaultLimitMs,
                                        const std::string& what = "the condition");
    // Until the program has ended; exitCode gets its exit code.
    ::testing::AssertionResult RunUntilExit(int* exitCode = nullptr, uint32_t limitMs = kDefaultLimitMs);

    // ---- answers ----
    // The next question asked must contain `question` in its text (an alert's or message box's question, a text
    // input's prompt, a file chooser's title); it is answered with `answer`: the label of the button to press
    // ("Yes", "OK", a file chooser's "Cancel"), or the text to type into a text input or a file chooser's name
    // field. Answers are used in the order given; one left unused when the driver ends fails the test.
    void Answer(const std::string& question, const std::string& answer);
    // The answer that leaves the question to the test's own hands: nothing is clicked or typed for it, and the test
    // works the dialog itself (a file chooser's lists and buttons clicked, say) once its wait comes back.
    static constexpr const char* kByHand = "(by the test's hand)";
    // Questions asked so far, as "text -> answer".
    const std::vector<std::string>& QuestionsAsked() const { return mAsked; }

    // ---- looking (while the program runs) ----
    bool IsRunning() const { return mRunning; }
    std::vector<WindowInfo> Windows() const;            // top-level windows, top of the z-order first
    std::string WindowList() const;                      // the same as text, one window a line
    bool HasWindow(const std::string& title) const;      // a shown top-level window of that title
    // The screen point of (x, y) in the client area of the shown top-level window titled `title`; false when there
    // is none.
    bool ClientToScreen(const std::string& title, int x, int y, int& screenX, int& screenY) const;
    // Writes the screen as a test artefact (name.png); answers its path, "" when it failed.
    std::string Screenshot(const std::string& name) const;
    // The headless display (its observers: beeps, message boxes, presents).
    WsHeadless& Display() const;

private:
    class Backend;
    class Observer;
    friend class Backend;
    friend class Observer;
    struct ScriptedAnswer {
        std::string question, answer;
    };
    enum class Turn { kTest, kProgram };
    enum class WaitKind { kNone, kWindow, kIdle, kPredicate, kExit };
    enum class Outcome { kReached, kBlocked, kLimit, kEnded };
    struct StopProgram {};   // thrown on the program thread to end it

    ::testing::AssertionResult Wait(WaitKind kind, const std::function<bool()>& done, uint32_t limitMs,
                                    const std::string& what);
    // Program thread.
    void ProgramMain();
    void Checkpoint(bool queueEmpty, bool waitsForInput);
    void HandOver(Outcome outcome);
    [[noreturn]] void Fail(const std::string& reason);
    // The scripted answer to a question of this kind; without one the program is stopped (Fail).
    bool Answering(const std::string& text, std::string& answer, const std::string& kind);
    // Schedules an act that takes `length` ms, after the acts before it; answers its start (ms from now).
    uint32_t NextAct(uint32_t length);
    std::string Report() const;

    Options mOptions;
    TempDir mHome;
    Backend* mBackend = nullptr;   // lives from the window system's start to its end
    std::unique_ptr<Observer> mObserver;
    std::thread mThread;
    std::mutex mMutex;
    std::condition_variable mTurnChanged;
    Turn mTurn = Turn::kTest;
    bool mRunning = false;
    bool mStop = false;
    bool mStopThrown = false;
    int mExitCode = 0;
    // The wait in progress.
    WaitKind mWaitKind = WaitKind::kNone;
    std::function<bool()> mDone;
    uint32_t mWaitStart = 0, mLimitMs = 0;
    uint64_t mCheckpoints = 0;
    Outcome mOutcome = Outcome::kReached;
    std::string mFailure;   // why the program was stopped
    std::deque<ScriptedAnswer> mAnswers;
    std::vector<std::string> mAsked;
    uint32_t mInputEnd = 0;   // virtual time the last scheduled act ends
    std::vector<std::string> mLastMessages;
};
