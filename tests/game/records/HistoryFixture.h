// A run's event journal with its history log in a temporary program folder, logging on; helpers that post events
// of named units and read the log back.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"
#include "framework/base/zFileSpec.h"
#include "game/model/EngineSeams.h"
#include "game/model/EquipmentTable.h"
#include "game/model/EventKind.h"
#include "game/model/GameState.h"
#include "game/model/MapFiles.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/model/UnitTable.h"
#include "game/records/EventJournal.h"
#include "game/records/HistoryFile.h"
#include "game/records/HistoryLogText.h"
#include "platform/sys/SysPath.h"

// The alerts asked, answered from a list (then with the last button).
class HistoryAlerts : public WindowsSeam {
public:
    std::vector<std::string> texts;
    std::vector<int32_t> answers;

    int32_t RunAlert(const char*, const char*, const char*, const char* text, int32_t, int32_t buttonCount, bool,
                     bool) override
    {
        texts.emplace_back(text);
        if (!answers.empty()) {
            const int32_t answer = answers.front();
            answers.erase(answers.begin());
            return answer;
        }
        return buttonCount - 1;
    }
};

class HistoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetEngineSeams();
        setWindowsSeam(&alerts);
        mOldProgram = sysProgramFolder();
        sysSetProgramFolder(dir.Path());
        setHistoryErrorFlag(0);
        mapFileFlags = 0;
        std::memset(unitTable, 0, sizeof unitTable);
        // Units of row 0 show picture 0 whatever equipment file an earlier test loaded.
        mRowZeroShape = equipmentTable[0].shape;
        equipmentTable[0].shape = 0;
        journal = std::make_unique<EventJournal>();
        log().SetLogging(true);
        log().StartNewLog(true);
        sideTurnCounter = 0;
    }
    void TearDown() override
    {
        journal.reset();
        equipmentTable[0].shape = mRowZeroShape;
        setHistoryErrorFlag(0);
        mapFileFlags = 0;
        sysSetProgramFolder(mOldProgram);
        resetEngineSeams();
    }

    static HistoryFile& log() { return *gHistoryFile; }

    static void NameUnit(uint16_t slot, uint8_t side, const char* name)
    {
        UnitRecord& unit = unitTable[2 * slot + side];
        std::memset(unit.name, 0, sizeof unit.name);
        std::memcpy(unit.name, name, std::min<size_t>(std::strlen(name), sizeof unit.name));
    }
    // The next side's turn begins, as the turn cycle flushes it.
    void NextSideTurn()
    {
        if (sideTurnCounter != 0)
            journal->Flush(TURN_END);
        ++sideTurnCounter;
        journal->Flush(TURN_START);
    }
    void Move(uint16_t slot, uint8_t side, int x = 1, int y = 2)
    {
        journal->PostUnitMove(UNIT_MOVE, side, slot, x, y, x + 1, y);
    }
    // The log's text after the signature, every pending event written.
    std::string LogText()
    {
        journal->FlushPending();
        const std::string all = dir.Read(kHistoryTempName);
        return all.size() >= 12 ? all.substr(12) : std::string();
    }
    std::string LogFile(const std::string& name) { return dir.Read(name); }
    // A file of the temporary folder as a path a saved game would store.
    zPath PathOf(const std::string& name)
    {
        zFile file;
        EXPECT_TRUE(aimGameFileAt(file, dir.File(name)));
        zPath path;
        file.GetPathComponents(path);
        return path;
    }

    TempDir dir;
    HistoryAlerts alerts;
    std::unique_ptr<EventJournal> journal;

private:
    std::string mOldProgram;
    uint16_t mRowZeroShape = 0;
};
