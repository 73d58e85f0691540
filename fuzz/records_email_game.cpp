// A received e-mail game file on arbitrary bytes (the unpacked form; it is packed before it is opened): the file is
// refused with the reader's failure (or its password question cancelled) leaving the running game exactly as it
// was, or it is taken whole (every unit one that passes the live units' check) and its replay reads record after
// record to its end, then starts again from the stored state.
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/base/zException.h"
#include "fuzz/records_demo_game.h"
#include "game/model/EngineSeams.h"
#include "game/model/EventKind.h"
#include "game/model/GameState.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/records/DossierFile.h"
#include "game/records/EMailGameFile.h"
#include "game/records/EMailPacking.h"
#include "game/records/GameDocument.h"

namespace {

std::string snapshot() { return fuzzGameSnapshot(turnsRemaining); }

}   // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzLoadDemoGame("email");
    // There are no windows here: the assignment window a first turn's dossier offer opens is cancelled at once.
    dossierHooks.runAssignmentWindow = [](int32_t) { return true; };
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> packed = EMailPacking::PackFile(data, size);
    fuzzWriteInput("input.eml", packed.data(), packed.size());
    const std::string before = snapshot();
    GameDocument document;
    if (!aimGameFileAt(document, fuzzFolder() + "input.eml"))
        std::abort();
    // The null windows cancel every question: a file that asks for a password is given up. A file that fails a
    // check raises the reader's failure ("exTrue" or "exFileError"); either way nothing of it is kept.
    EMailGameFile game;
    int32_t result = 1;
    try {
        result = game.Open(document);
    } catch (const zException& failure) {
        if (failure != exTrue && failure != "exFileError")
            std::abort();
    }
    if (result != 0) {
        if (snapshot() != before || !game.IsIdle() || !game.WorkingBytes().empty())
            std::abort();
        return 0;
    }
    if (!game.IsReplaying())
        std::abort();
    // Every unit taken is one the rules could have made.
    fuzzRequireSoundUnitTable();
    // The replay reads every record it can, then stops; it starts again from the state it began with.
    const std::string atStart = snapshot();
    for (int i = 0; i < 100000; ++i) {
        EMailMove move;
        if (game.ReadNextMove(move) != 0 || move.kind == TURN_END)
            break;
    }
    if (game.IsReplaying()) {
        if (game.RewindReplay() != 0 || snapshot() != atStart)
            std::abort();
        fuzzRequireSoundUnitTable();
        game.Finish();
    }
    return 0;
}
