// The game-progress block reader on arbitrary bytes: a block is refused, leaving the progress state as it was, or
// taken whole with values in range, with the computer's turn never restored; an accepted block's fields write
// back to the same bytes.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "framework/base/TextTableWriter.h"
#include "framework/base/zException.h"
#include "framework/base/zFile.h"
#include "fuzz/FuzzSupport.h"
#include "game/model/EngineFlags.h"
#include "game/model/EngineSeams.h"
#include "game/model/GameProgress.h"
#include "game/model/GameProgressBlock.h"
#include "game/model/GameProgressDatabases.h"
#include "game/model/GameState.h"
#include "game/model/MapFiles.h"
#include "game/model/TaggedGameFileFields.h"

namespace {

// Feeds each input to the progress block reader as a file and compares the globals it sets with a
// copy taken before the read. Initialisation installs empty seams and writes the scenario
// databases before opening them, so the reader has records to look up. A refusal must leave the
// copy and the globals equal. An acceptance goes through range checks, then its fields are read a
// second time, written to another file and compared with the input's bytes.
struct State {
    uint32_t level, theme, kind, copy;
    uint16_t count, last, number;
    uint8_t layout, spare, eMail, moving, quickly;
    uint32_t campaignStart, scenarioStart;

    static State Take()
    {
        // The values fill the members by position, so this list must keep the order of the
        // declarations above; two swapped values of one type would still compile.
        return {resultLevel,    sideTheme,     gameKind,       gameKindCopy,  scenarioStartCount,
                lastScenarioNumber, scenarioNumber, alternateLayout, progressSpare, startedAsEMail,
                computerMoving, finishQuickly, campaignStartTime, scenarioStartTime};
    }
    // Goes member by member, so padding between members plays no part; a member added to the
    // struct must be added here too.
    bool operator==(const State& o) const
    {
        return level == o.level && theme == o.theme && kind == o.kind && copy == o.copy && count == o.count &&
               last == o.last && number == o.number && layout == o.layout && spare == o.spare && eMail == o.eMail &&
               moving == o.moving && quickly == o.quickly && campaignStart == o.campaignStart &&
               scenarioStart == o.scenarioStart;
    }
};

// The owners' sections after the block's fields are not this target's: seams that read none of them.
struct NoSectionsShell : ShellSeam {
    void ReadWindowPlacements(zFile&) override {}
    void ReadMainWindowState(zFile&) override {}
};
struct NoSectionsWindows : WindowsSeam {
    void NewEquipmentReadCounters(zFile&) override {}
    void DeploymentReadState(zFile&) override {}
};
struct NoSectionsRecords : RecordsSeam {
    void ReadAssignedDossiers(zFile&, bool) override {}
};
// These have static storage, so the addresses given to the seam setters stay valid for the whole
// run.
NoSectionsShell noSectionsShell;
NoSectionsWindows noSectionsWindows;
NoSectionsRecords noSectionsRecords;

void writeTable(const char* name, const std::string& key)
{
    // Ten widths for the ten cells of the single row, with the key in the first.
    TextTableWriter table({20, 8, 8, 8, 8, 6, 6, 6, 6, 6});
    table.AddRow({key, "Text", "DWIN", "MWIN", "LOSS", "1", "2", "3", "4", "5"});
    if (table.Write(fuzzFolder() + name) != 0)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzMakeProgramFolder("progress");
    setShellSeam(&noSectionsShell);
    setWindowsSeam(&noSectionsWindows);
    setRecordsSeam(&noSectionsRecords);
    setEngineDataFolders(nullptr, nullptr);
    for (const char* name : kScenarioDatabaseNames)
        writeTable(name, "Barbarossa");
    openScenarioDatabases();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzWriteInput("progress.blk", data, size);
    resetGameProgress();
    // Set after the reset, which gives each input the same start. The nonzero value lets the
    // checks tell a reader that clears it from one that leaves it alone.
    computerMoving = 1;
    // The byte tested here is also the block's own first byte: 3 is odd and gives 23, while 4 or
    // an empty input gives 22.
    scenarioFileNumber = size > 0 && (data[0] & 1) ? 23 : 22;   // 22 has no record here
    const State before = State::Take();
    zFile file;
    if (!aimGameFileAt(file, fuzzFolder() + "progress.blk"))
        std::abort();
    try {
        readWholeGameFile(file, [](zFile& f) { readProgressBlock(f, 0); });
    } catch (const zException&) {
        if (!(State::Take() == before))
            std::abort();
        return 0;
    }
    // The size test also guarantees that the memcmp at the end stays within the input.
    if (resultLevel > 3 || sideTheme > 2 || gameKind > 4 || gameKindCopy > 4 || alternateLayout > 1 ||
        computerMoving != 0 || finishQuickly != 0 || scenarioNumber != 23 || size < kProgressFieldBytes)
        std::abort();
    // The accepted fields write back to the bytes they came from.
    ProgressFields fields;
    // These bytes were accepted a moment ago, so an exception on this second read is a failure,
    // not a refusal.
    try {
        readWholeGameFile(file, [&fields](zFile& f) { fields = readProgressFields(f); });
    } catch (const zException&) {
        std::abort();
    }
    const std::string again = fuzzFolder() + "again.blk";
    if (writeGameFileAt(again, [&fields](zFile& out) { writeProgressFields(out, fields); }) != 0)
        std::abort();
    std::ifstream in(again, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The length is tested first so that memcmp cannot run past the bytes read back. Input after
    // the first kProgressFieldBytes is not compared.
    if (bytes.size() != kProgressFieldBytes || std::memcmp(bytes.data(), data, kProgressFieldBytes) != 0)
        std::abort();
    return 0;
}
