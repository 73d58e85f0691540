// GameRecordsSeam: the records' side of the engine's calls (RecordsSeam): the event journal's posts and flushes,
// the history log's start, switch and error code. It owns the run's event journal (and through it the history
// log). Install makes the journal and puts this seam and the saved game's history steps in force; Uninstall
// takes them out and deletes the journal. It also makes the run's e-mail game (gEMailGame), gives the journal its
// e-mail receiver and the game document its e-mail opener.
#pragma once

#include <cstdint>
#include <memory>

#include "game/model/EngineSeams.h"
#include "game/records/EMailGameFile.h"
#include "game/records/EventJournal.h"

class GameRecordsSeam : public RecordsSeam {
public:
    GameRecordsSeam() = default;
    ~GameRecordsSeam() override;

    void Install();
    void Uninstall();
    EventJournal* Journal() const { return mJournal.get(); }

    int32_t PostUnitMove(uint8_t kind, uint8_t side, uint16_t slot, uint16_t fromX, uint16_t fromY, uint16_t toX,
                         uint16_t toY) override;
    int32_t PostCombat(uint8_t kind, uint8_t mode, uint8_t side, uint16_t attackerSlot, uint16_t defenderSlot,
                       uint16_t x, uint16_t y) override;
    int32_t PostLosses(uint8_t kind, uint8_t side, uint16_t attackerSlot, uint16_t defenderSlot, uint8_t role,
                       uint8_t before, uint8_t after) override;
    int32_t PostSupportFire(uint8_t kind, uint16_t x, uint16_t y, uint32_t cls) override;
    int32_t PostUnitEvent(uint8_t kind, uint8_t side, uint16_t slot) override;
    int32_t PostCapture(uint8_t kind, uint8_t side, uint16_t slot, uint16_t x, uint16_t y, uint8_t flag,
                        const char* name) override;
    void FlushJournal(uint8_t mark) override;

    void HistoryStartNewLog(bool create) override;
    void HistorySetLogging(bool on) override;
    void SetHistoryErrorFlag(bool flag) override;
    void ForgetSavedGameFile() override;

    int32_t PostDisembark(uint8_t kind, uint8_t side, uint16_t slot, uint16_t x, uint16_t y, uint16_t scatterFirst,
                          uint16_t scatterSecond) override;
    int32_t PostReplacements(uint8_t kind, uint8_t side, uint16_t slot, uint8_t elite) override;
    int32_t PostUnitAtHex(uint8_t kind, uint8_t side, uint16_t slot, uint16_t x, uint16_t y) override;
    int32_t PostDeploy(uint8_t kind, uint8_t side, uint16_t slot, const UnitRecord& unit) override;
    int32_t PostUpgrade(uint8_t kind, uint8_t side, uint16_t slot, uint16_t equipment, uint16_t transport) override;
    int32_t DropLastEvent() override;
    int32_t PostComment(uint8_t kind, const char* text) override;

    // ---- e-mail game ----
    void EMailReset() override;
    int32_t EMailBeginRecording() override;
    bool EMailIsRecording() override;
    bool EMailIsReplaying() override;
    void EMailSetFinished() override;
    bool EMailIsFinished() override;
    bool EMailReadNextMove(EMailMove& move) override;
    void EMailRewindReplay() override;
    void EMailFinish() override;

    // ---- dossiers ----
    void RecordResultInDossiers() override;
    void WriteAssignedDossiers(zFile& file) override;
    void ReadAssignedDossiers(zFile& file, bool acceptRemote) override;

private:
    std::unique_ptr<EventJournal> mJournal;
    std::unique_ptr<EMailGameFile> mEMailGame;
    EMailJournalReceiver mEMailReceiver;
};
