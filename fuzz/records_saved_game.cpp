// The saved-game reader on arbitrary bytes: a file is refused, leaving the running game exactly as it was, or
// taken whole; a game taken from a file holds only units that pass the live units' check, and saves again into a
// file that opens.
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/base/zException.h"
#include "fuzz/records_demo_game.h"
#include "game/model/GameState.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/records/SavedGameFile.h"

namespace {

std::string snapshot() { return fuzzGameSnapshot(deploymentHexes, sideTurnCounter); }

}   // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzLoadDemoGame("saved");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzWriteInput("input.sav", data, size);
    const std::string before = snapshot();
    SavedGameFile game;
    if (!aimGameFileAt(game, fuzzFolder() + "input.sav"))
        std::abort();
    try {
        game.Open();
    } catch (const zException&) {
        if (snapshot() != before)
            std::abort();
        return 0;
    }
    // Taken: every unit is one the rules could have made; it saves again, and that file opens.
    fuzzRequireSoundUnitTable();
    SavedGameFile again;
    if (!aimGameFileAt(again, fuzzFolder() + "again.sav"))
        std::abort();
    try {
        again.SetNamed(true);
        again.Save();
        again.Open();
    } catch (const zException&) {
        std::abort();
    }
    return 0;
}
