#pragma once
// The program's start and end, shared by the program and by whatever starts it in-process (the tests' driver):
// the data folder and the per-user program folder, the one-copy lock, the program's resources and fonts, the
// window system on its display, the media system, the program entry with its start routine, and the shut-down.
//
// Order of a run:
//   1. the data folder is made absolute and checked (its art must be there);
//   2. the program folder is settled (given, else ORRINDEL_HOME or the XDG data home) and its lock taken: when
//      another copy holds it, that copy is asked to come to the front and the run ends at once with 0 (nothing
//      else of the program has started);
//   3. program resources and fonts; 4. the display and the window system, the file dialogs, the media system
//      (sound on the machine's device only when a window is shown and nothing is being captured);
//   5. listening for later copies' requests; 6. the program entry with the start routine; 7. everything stopped
//      in reverse order, the lock released last.
// From step 2 on, SIGTERM, SIGHUP and SIGINT are caught: the game ends at its next message step without a question,
// keeping its game and preferences (framework/ui/ProgramEntry.h); a lost X display ends it the same way, at its
// next message step, whether it came before, with or after a signal (the game is then kept as it stands, nothing
// waited for). The exit code is then 0, or 1 when the game or the preferences could not be kept. The signals stay
// caught after the run has returned, until the process ends (one that comes on the way out is only noted); a caller
// that goes on (the tests' driver) gives them their earlier handlers back with sysReleaseEndSignals.
#include <functional>
#include <memory>
#include <string>

#include "framework/ui/ProgramEntry.h"
#include "platform/ws/WsBackend.h"

enum class ProgramDisplay {
    kWindow,     // an OS window (SDL2) with sound
    kHeadless,   // no display and no sound, on the real clock (QuietDisplay)
};

struct ProgramOptions {
    std::string dataFolder;      // the game data; empty: the folder "demo" beside the program
    std::string programFolder;   // the per-user folder; empty: ORRINDEL_HOME or the XDG data home
    std::string document;        // a document named at start; empty: none
    ProgramDisplay display = ProgramDisplay::kWindow;
    // Once the first frame of the start has been painted: the screen is written to this PNG file and the run ends.
    std::string screenshot;
    // Once the first frame of the start has been painted: one line "first-frame <monotonic ns> rss-kb <VmRSS>
    // screen <title|start> present <plain|vbmi>" (the conversion the present uses) goes to the standard output and
    // the run ends. The first frame is the title screen's
    // first, or without one, the first moment a window of the start other than the backdrop is shown and painted.
    bool reportFirstFrame = false;
    StartGameRoutine start = nullptr;   // null: DefaultStartRoutine()
    // Tests: the window system's backend (replaces the display chosen above; no sound device either).
    std::function<std::unique_ptr<WsBackend>()> makeBackend;
};

// The whole run; answers the exit code.
int RunProgram(const ProgramOptions& options);

// The options of the run in progress (with the folders settled: absolute, without an ending separator for the
// data folder).
const ProgramOptions& CurrentProgramOptions();

// The routine the program starts the game with.
StartGameRoutine DefaultStartRoutine();

// The start routine says that the first frame of its first screen is on the screen. With a screenshot or a
// report asked for, they are made here; answers true when the run should end now.
bool ProgramFirstFrame();

