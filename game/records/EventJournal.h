// EventJournal: collects what happens in a side's turn, in order, and hands it on at each flush to its two
// receivers: the e-mail move-record writer (which writes only while an e-mail turn is recorded) and the history
// formatter (which writes only while logging is on). Each pending event is a kind and its packed data record
// (JournalRecords.h); the three marks carry none.
//
// There is one journal per run (getEventJournal). It creates the one history file (gHistoryFile) and deletes it.
// Until a flush the newest event can be withdrawn (Undo Move); a turn mark is never withdrawn.
//
// Dispatch: marks 1-3 go to both receivers; 4, 5, 6 and 10 to both, e-mail first; 8 and 14-17 to the history
// only; 9, 11-13 and 18-20 to the e-mail only; 7 to neither. Every event is unlinked before it is dispatched, and a
// receiver that raises does not keep the others from their events: the first failure is raised again once the
// whole batch is out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "framework/base/ScopedInstall.h"
#include "game/model/EventKind.h"

class HistoryFile;
struct UnitRecord;

// One receiver of flushed events: a mark (1-3, no data) or an event with its packed record.
class JournalReceiver {
public:
    virtual ~JournalReceiver() = default;
    virtual void ReceiveEvent(uint8_t kind, const std::vector<uint8_t>& record) = 0;
};

// The e-mail side while no e-mail game is built: takes everything, writes nothing.
class NullEMailReceiver : public JournalReceiver {
public:
    void ReceiveEvent(uint8_t, const std::vector<uint8_t>&) override {}
};

struct JournalEvent {
    uint8_t kind = 0;
    std::vector<uint8_t> record;   // empty for the marks
    bool historyTaken = false;     // the history has had it already (a turn's start, logged when the turn starts)
};

// The result of RemoveLast on an empty journal.
constexpr uint8_t kJournalNoEvent = 21;

class EventJournal {
public:
    // Creates the history file into gHistoryFile ("exNilPtr" when it cannot be made).
    EventJournal();
    // Deletes the history file and clears gHistoryFile, then drops every pending event.
    ~EventJournal();
    EventJournal(const EventJournal&) = delete;
    EventJournal& operator=(const EventJournal&) = delete;

    // ---- posts: 0 when posted, kJournalWrongKind (and nothing posted) for a kind the operation does not take ----
    int32_t PostUnitMove(uint8_t kind, uint8_t side, uint16_t slot, int32_t fromX, int32_t fromY, int32_t toX,
                         int32_t toY);   // 4 a move, 14 a retreat
    // Copies the summary of the application's combat outcome at this moment.
    int32_t PostCombat(uint8_t kind, uint8_t mode, uint8_t side, uint16_t attackerSlot, uint16_t otherSlot,
                       uint16_t x, uint16_t y);
    int32_t PostDeploy(uint8_t kind, uint8_t side, uint16_t slot, const uint8_t packedUnit[49]);
    int32_t PostDeploy(uint8_t kind, uint8_t side, uint16_t slot, const UnitRecord& unit);
    int32_t PostUpgrade(uint8_t kind, uint8_t side, uint16_t slot, uint16_t equipment, uint16_t transport);
    int32_t PostReplacements(uint8_t kind, uint8_t side, uint16_t slot, uint8_t elite);   // any kind
    int32_t PostUnitAtHex(uint8_t kind, uint8_t side, uint16_t slot, uint16_t x, uint16_t y);   // 10, 11, 12
    int32_t PostDisembark(uint8_t kind, uint8_t side, uint16_t slot, uint16_t x, uint16_t y, uint16_t randomX,
                          uint16_t randomY);
    int32_t PostComment(uint8_t kind, const char* text);
    int32_t PostSupportFire(uint8_t kind, int32_t x, int32_t y, int32_t fireKind);
    int32_t PostUnitEvent(uint8_t kind, uint8_t side, uint16_t slot);   // 15 surrender, 19 resupply
    // The name is cut to 199 characters and terminated.
    int32_t PostCapture(uint8_t kind, uint8_t side, uint16_t slot, int32_t x, int32_t y, uint8_t flag,
                        const char* name);
    int32_t PostLosses(uint8_t kind, uint8_t side, uint16_t slot, uint16_t otherSlot, uint8_t suffered,
                       uint8_t before, uint8_t after);
    void Append(uint8_t kind, std::vector<uint8_t> record);

    // Mark 1 goes to the history at once (its turn header gives the turn as it starts, not as it is when the turn's
    // events are next flushed, which for the computer's turn is after the next day has come) and is appended for
    // the e-mail writer; marks 2 and 3 are appended and then everything pending is dispatched, oldest first, and
    // dropped. Any other mark: kJournalWrongKind, nothing changes.
    int32_t Flush(uint8_t mark);
    // Flush(3) when something is pending; 0.
    int32_t FlushPending();
    // Drops the newest event and answers its kind; kJournalNoEvent when empty.
    uint8_t RemoveLast();
    // Undo: drops the newest event unless it is a turn mark; kJournalEmpty when nothing can be dropped.
    int32_t DropLastEvent();
    // Drops every pending event unoffered: the game they belong to has been left.
    void DropPending() { mEvents.clear(); }
    bool IsEmpty() const { return mEvents.empty(); }
    const std::deque<JournalEvent>& Pending() const { return mEvents; }

    // The receivers (never null; null restores the default: no e-mail writer, the history file).
    void SetEMailReceiver(JournalReceiver* receiver);
    void SetHistoryReceiver(JournalReceiver* receiver);

    static bool GoesToEMail(uint8_t kind);
    static bool GoesToHistory(uint8_t kind);

private:
    int32_t Post(uint8_t kind, std::vector<uint8_t> record);

    std::deque<JournalEvent> mEvents;
    NullEMailReceiver mNoEMail;
    JournalReceiver* mEMail = &mNoEMail;
    JournalReceiver* mHistory = nullptr;
    // Last, so that the history file goes before the pending events.
    GlobalOwner<HistoryFile> mHistoryFileOwner;
};

// The one journal of the run, or null.
EventJournal* getEventJournal();
