/*
 * Queues game events in the order they are posted and, at a flush, feeds them oldest first to an
 * e-mail receiver and a history receiver. The Post methods copy their arguments into packed
 * records, so a pending event no longer depends on the live game state. The receivers are picked
 * by kind when an event leaves the queue, not when it is posted. Between flushes, events can be
 * taken back from the newest end. A turn start stays queued after its own flush, so the history
 * can have it long before the e-mail side does.
 */
#include "game/records/EventJournal.h"

#include <cstring>
#include <exception>
#include <new>
#include <utility>

#include "framework/base/MakeOrThrow.h"
#include "game/model/CombatOutcome.h"
#include "game/model/EngineSeams.h"
#include "game/model/UnitTable.h"
#include "game/records/HistoryFile.h"
#include "game/records/JournalRecords.h"

namespace {
// Not an owner: the constructor sets it and the destructor clears it.
EventJournal* sJournal = nullptr;

bool isMark(uint8_t kind) { return kind == TURN_START || kind == TURN_END || kind == FLUSH_MARK; }
}   // namespace

EventJournal* getEventJournal() { return sJournal; }

EventJournal::EventJournal() : mHistoryFileOwner(gHistoryFile)
{
    gHistoryFile = nullptr;
    // The journal of a new run: its history log starts with no write error of an earlier run's.
    setHistoryErrorFlag(0);
    // Reset also publishes the new object in gHistoryFile, which is why the next line can read the
    // default receiver from there.
    mHistoryFileOwner.Reset(MakeOrThrow<HistoryFile>());
    mHistory = gHistoryFile;
    // Set last: if making the history file throws, getEventJournal never hands out a half-built
    // journal.
    sJournal = this;
}

EventJournal::~EventJournal()
{
    // Tested because a journal built later may have taken the pointer over; destroying the older
    // one must not unregister it.
    if (sJournal == this)
        sJournal = nullptr;
}

void EventJournal::SetEMailReceiver(JournalReceiver* receiver) { mEMail = receiver != nullptr ? receiver : &mNoEMail; }

void EventJournal::SetHistoryReceiver(JournalReceiver* receiver)
{
    // Without a receiver this takes gHistoryFile as it is at this moment; a later change of the
    // global is not followed.
    mHistory = receiver != nullptr ? receiver : gHistoryFile;
}

bool EventJournal::GoesToEMail(uint8_t kind)
{
    switch (kind) {
    case TURN_START: case TURN_END: case FLUSH_MARK: case UNIT_MOVE: case COMBAT: case DEPLOY: case COMMENT:
    case DISBAND: case MOUNT: case EMBARK: case DISEMBARK: case REPLACEMENTS: case RESUPPLY: case UPGRADE:
        return true;
    // A kind missing here is skipped without an error at the flush, so a new event kind needs its
    // case in this list or the history's.
    default:
        return false;
    }
}

bool EventJournal::GoesToHistory(uint8_t kind)
{
    switch (kind) {
    case TURN_START: case TURN_END: case FLUSH_MARK: case UNIT_MOVE: case COMBAT: case DEPLOY: case SUPPORT_FIRE:
    case DISBAND: case RETREAT: case SURRENDER: case CAPTURE: case LOSSES:
        return true;
    default:
        return false;
    }
}

void EventJournal::Append(uint8_t kind, std::vector<uint8_t> record)
{
    // The kind is not tested. One that neither receiver takes still occupies the queue, and can be
    // withdrawn, until the next flush discards it.
    mEvents.push_back(JournalEvent{kind, std::move(record)});
}

int32_t EventJournal::Post(uint8_t kind, std::vector<uint8_t> record)
{
    Append(kind, std::move(record));
    return 0;
}

int32_t EventJournal::PostUnitMove(uint8_t kind, uint8_t side, uint16_t slot, int32_t fromX, int32_t fromY,
                                   int32_t toX, int32_t toY)
{
    if (kind == UNIT_MOVE) {
        UnitMoveRecord r;
        r.side = side;
        r.slot = slot;
        // The casts keep the low 16 bits: -1 is stored as 65535 and 70000 as 4464. The retreat
        // branch below assigns its coordinates without a cast.
        r.fromX = static_cast<uint16_t>(fromX);
        r.fromY = static_cast<uint16_t>(fromY);
        r.toX = static_cast<uint16_t>(toX);
        r.toY = static_cast<uint16_t>(toY);
        return Post(kind, packRecord(r));
    }
    if (kind == RETREAT) {
        RetreatEventRecord r;
        r.side = side;
        r.slot = slot;
        r.fromX = fromX;
        r.fromY = fromY;
        r.toX = toX;
        r.toY = toY;
        return Post(kind, packRecord(r));
    }
    return kJournalWrongKind;
}

int32_t EventJournal::PostCombat(uint8_t kind, uint8_t mode, uint8_t side, uint16_t attackerSlot,
                                 uint16_t otherSlot, uint16_t x, uint16_t y)
{
    if (kind != COMBAT)
        return kJournalWrongKind;
    CombatEventRecord r;
    r.mode = mode;
    r.side = side;
    r.attackerSlot = attackerSlot;
    r.otherSlot = otherSlot;
    r.x = x;
    r.y = y;
    // A copy of the outcome as it is now: the next attack overwrites the application's record.
    const CombatOutcome& outcome = shellSeam().GetCombatOutcome();
    r.valueMask = outcome.ValueMask();
    // The lengths are those of the record's own arrays, so the outcome must supply at least that
    // many bytes for each.
    std::memcpy(r.values, outcome.Values(), sizeof r.values);
    std::memcpy(r.rowMasks, outcome.RowMasks(), sizeof r.rowMasks);
    std::memcpy(r.table, outcome.Table(), sizeof r.table);
    return Post(kind, packRecord(r));
}

int32_t EventJournal::PostDeploy(uint8_t kind, uint8_t side, uint16_t slot, const uint8_t packedUnit[49])
{
    if (kind != DEPLOY)
        return kJournalWrongKind;
    DeployEventRecord r;
    r.side = side;
    r.slot = slot;
    // The 49 in the parameter is not enforced by the language: the caller must really pass a
    // buffer of at least this size.
    std::memcpy(r.unit, packedUnit, sizeof r.unit);
    return Post(kind, packRecord(r));
}

int32_t EventJournal::PostDeploy(uint8_t kind, uint8_t side, uint16_t slot, const UnitRecord& unit)
{
    // Packed here and now, so later changes to the unit do not reach the pending event. The kind
    // is checked only by the overload called below.
    uint8_t packed[kUnitRecordBytes];
    packUnitRecord(unit, packed);
    return PostDeploy(kind, side, slot, packed);
}

int32_t EventJournal::PostUpgrade(uint8_t kind, uint8_t side, uint16_t slot, uint16_t equipment, uint16_t transport)
{
    if (kind != UPGRADE)
        return kJournalWrongKind;
    UpgradeRecord r;
    r.side = side;
    r.slot = slot;
    r.equipment = equipment;
    r.transport = transport;
    return Post(kind, packRecord(r));
}

// Files the record under whatever kind the caller names, so it never answers kJournalWrongKind;
// that kind alone decides who receives it.
int32_t EventJournal::PostReplacements(uint8_t kind, uint8_t side, uint16_t slot, uint8_t elite)
{
    ReplacementsRecord r;
    r.side = side;
    r.slot = slot;
    r.elite = elite;
    return Post(kind, packRecord(r));
}

int32_t EventJournal::PostUnitAtHex(uint8_t kind, uint8_t side, uint16_t slot, uint16_t x, uint16_t y)
{
    // These three kinds share one record layout; only the kind stored beside it tells them apart.
    if (kind != DISBAND && kind != MOUNT && kind != EMBARK)
        return kJournalWrongKind;
    UnitAtHexRecord r;
    r.side = side;
    r.slot = slot;
    r.x = x;
    r.y = y;
    return Post(kind, packRecord(r));
}

int32_t EventJournal::PostDisembark(uint8_t kind, uint8_t side, uint16_t slot, uint16_t x, uint16_t y,
                                    uint16_t randomX, uint16_t randomY)
{
    if (kind != DISEMBARK)
        return kJournalWrongKind;
    DisembarkRecord r;
    r.side = side;
    r.slot = slot;
    r.x = x;
    r.y = y;
    r.randomX = randomX;
    r.randomY = randomY;
    return Post(kind, packRecord(r));
}

int32_t EventJournal::PostComment(uint8_t kind, const char* text)
{
    if (kind != COMMENT)
        return kJournalWrongKind;
    CommentEventRecord r;
    // Copies at most kBytes - 1 characters and never the terminator, so the record's last byte
    // keeps the value it was created with. A null text leaves the whole field that way.
    if (text != nullptr)
        std::memcpy(r.text, text, strnlen(text, CommentEventRecord::kBytes - 1));
    return Post(kind, packRecord(r));
}

int32_t EventJournal::PostSupportFire(uint8_t kind, int32_t x, int32_t y, int32_t fireKind)
{
    if (kind != SUPPORT_FIRE)
        return kJournalWrongKind;
    SupportFireEventRecord r;
    r.x = x;
    r.y = y;
    r.kind = fireKind;
    return Post(kind, packRecord(r));
}

int32_t EventJournal::PostUnitEvent(uint8_t kind, uint8_t side, uint16_t slot)
{
    if (kind == SURRENDER) {
        SurrenderEventRecord r;
        r.side = side;
        r.slot = slot;
        return Post(kind, packRecord(r));
    }
    if (kind == RESUPPLY) {
        ResupplyRecord r;
        r.side = side;
        r.slot = slot;
        return Post(kind, packRecord(r));
    }
    return kJournalWrongKind;
}

int32_t EventJournal::PostCapture(uint8_t kind, uint8_t side, uint16_t slot, int32_t x, int32_t y, uint8_t flag,
                                  const char* name)
{
    if (kind != CAPTURE)
        return kJournalWrongKind;
    CaptureEventRecord r;
    r.side = side;
    r.slot = slot;
    r.x = x;
    r.y = y;
    r.flag = flag;
    if (name != nullptr)
        std::memcpy(r.name, name, strnlen(name, CaptureEventRecord::kNameBytes - 1));
    return Post(kind, packRecord(r));
}

int32_t EventJournal::PostLosses(uint8_t kind, uint8_t side, uint16_t slot, uint16_t otherSlot, uint8_t suffered,
                                 uint8_t before, uint8_t after)
{
    if (kind != LOSSES)
        return kJournalWrongKind;
    LossesEventRecord r;
    r.side = side;
    r.slot = slot;
    r.otherSlot = otherSlot;
    r.suffered = suffered;
    r.before = before;
    r.after = after;
    return Post(kind, packRecord(r));
}

int32_t EventJournal::Flush(uint8_t mark)
{
    if (mark != TURN_START && mark != TURN_END && mark != FLUSH_MARK)
        return kJournalWrongKind;
    // Queued like any event, so the receivers get the mark after everything it closes.
    Append(mark, {});
    std::exception_ptr failure;
    auto offer = [&failure](JournalReceiver* receiver, const JournalEvent& event) {
        if (receiver == nullptr)
            return;
        try {
            receiver->ReceiveEvent(event.kind, event.record);
        } catch (...) {
            // Only the first failure is kept; later ones are swallowed so the remaining events
            // still go out.
            if (!failure)
                failure = std::current_exception();
        }
    };
    if (mark == TURN_START) {
        // The events before it were flushed by the turn's end; the mark waits for the e-mail writer.
        JournalEvent& start = mEvents.back();
        // Set before the offer, so the history is not given the mark again even if it raises here.
        // With a start, a move and an end, the history gets the start now and the other two at the
        // end's flush, while the e-mail side gets all three then.
        start.historyTaken = true;
        offer(mHistory, start);
        if (failure)
            std::rethrow_exception(failure);
        return 0;
    }
    // The queue is tested afresh on every pass, so an event posted by a receiver during dispatch
    // goes out in this same flush.
    while (!mEvents.empty()) {
        // Unlinked first: a receiver that fails never sees the event again at the next flush.
        const JournalEvent event = std::move(mEvents.front());
        mEvents.pop_front();
        if (GoesToEMail(event.kind))
            offer(mEMail, event);
        if (GoesToHistory(event.kind) && !event.historyTaken)
            offer(mHistory, event);
    }
    if (failure)
        std::rethrow_exception(failure);
    return 0;
}

int32_t EventJournal::FlushPending()
{
    // An empty journal sends no mark at all. A lone waiting turn start counts as pending and goes
    // to the e-mail side here. A receiver's failure passes through to the caller.
    if (!mEvents.empty())
        Flush(FLUSH_MARK);
    return 0;
}

// Takes marks too, unlike DropLastEvent.
uint8_t EventJournal::RemoveLast()
{
    if (mEvents.empty())
        return kJournalNoEvent;
    const uint8_t kind = mEvents.back().kind;
    mEvents.pop_back();
    return kind;
}

int32_t EventJournal::DropLastEvent()
{
    // A mark acts as a barrier for undo: with a turn start and one move pending, the first call
    // drops the move and the second answers kJournalEmpty, leaving the start queued.
    if (mEvents.empty() || isMark(mEvents.back().kind))
        return kJournalEmpty;
    RemoveLast();
    return 0;
}
