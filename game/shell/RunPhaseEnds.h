// What each phase of the run's way (RunPhase, advanced by the scenario's flow) means at its end: what the window's
// close box does there and what an end from outside keeps. The close box's question (GameApplication::MayQuit and
// the main window's close of a game) and the end on a signal (GameApplication::EndOnSignal) look the phase up here
// and act on what the table says.
#pragma once

#include "game/model/ScenarioFlow.h"

// The window's close box.
enum class CloseBox : uint8_t {
    kNothing,     // the window does not close (the screens go on)
    kEnd,         // no game to close: the run ends, the screen up passed
    kCloseGame,   // the game is closed as File > Exit closes it (offering to save it first where the table says so)
};

// What an end from outside keeps.
enum class EndKeeps : uint8_t {
    kNothing,
    kFileFound,                // an earlier run's emergency save offered, or a saved game being opened, as its file
                               // holds it
    kGame,                     // the game as played
    kGameAtFirstTurn,          // the game as it will stand at its first turn, its deployment shown
    kGameInReview,             // the game in the review of the battle just over
    kGameBeforeCampaignEnd,    // that review, with the campaign's last step taken back (its closing screens to come)
    kCampaignStep,             // the game as it stood after its battle, its campaign's step to be taken again
};

struct PhaseEnd {
    CloseBox closeBox;
    bool offersSave;          // closing the game asks whether to save it first (a battle over has nothing to save)
    EndKeeps keeps;
    bool passScreens;         // an end passes the screens up as clicks pass them first (the game comes to where it is
                              // kept), waiting a moment for them
    bool questionsClose;      // a question there takes the window's close box (no battlefield is on the screen)
};

// The table's row for a phase.
const PhaseEnd& phaseEnd(RunPhase phase);

// The phase the run stands at now: the flow's, with the computer side's turn told apart on the battlefield.
RunPhase phaseNow();

// What an e-mail game keeps instead: its turn so far on the battlefield, the file found where nothing is in play,
// nothing elsewhere (nothing of it is kept before its first move file, nor once its battle is over). Its screens
// are not passed.
enum class EMailKeeps : uint8_t { kNothing, kFileFound, kTurn };
EMailKeeps eMailKeeps(RunPhase phase);
