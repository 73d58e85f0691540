#pragma once
// CampaignMapScreen (screen code 3): the campaign map "bigmap" with up to six flags ("Flag.tdb") and up to three
// arrows ("Arrow.tdb") of the current scenario, looked up by its name. The arrows grow five pixels each per step,
// a step every 75 ms (50 with Shift held when the screen is made); when all have their heads the screen ends by
// itself five seconds later. A press or Enter ends it at any time.
#include <cstdint>
#include <memory>

#include "framework/base/zColor.h"
#include "framework/base/zGeometry.h"
#include "framework/base/zString.h"
#include "game/windows/PresentationScreen.h"

class ArrowAnimation;

// A row of "Flag.tdb": six times flag picture number, x, y; the count is the number of entries not at (0, 0).
// Coordinates are kept within +-4096 (also those of "Arrow.tdb").
class FlagRecord : public zTextRecord {
public:
    static constexpr int16_t kMaxFlags = 6;
    bool ReadFields(zTextDataFile& table) override;

    int16_t flags[kMaxFlags] = {};
    zPoint positions[kMaxFlags];
    int16_t count = 0;
};

// A row of "Arrow.tdb": three colours (red, green, blue), then three times start, middle and end (x, y each); the
// count is the number of arrows whose start is not (0, 0).
class ArrowRecord : public zTextRecord {
public:
    static constexpr int16_t kMaxArrows = 3;
    bool ReadFields(zTextDataFile& table) override;

    zColor colors[kMaxArrows];
    zPoint starts[kMaxArrows];
    zPoint middles[kMaxArrows];
    zPoint ends[kMaxArrows];
    int16_t count = 0;
};

class CampaignMapScreen : public PresentationScreen {
public:
    static constexpr uint32_t kStepPeriod = 75;
    static constexpr uint32_t kFastStepPeriod = 50;
    static constexpr int32_t kPixelsPerStep = 5;
    static constexpr int32_t kEndDelay = 5000;

    CampaignMapScreen();
    ~CampaignMapScreen() override;

    // The map and its caption, then the flags (not the arrows).
    void Draw(const zRect& rect) override;
    // When the next step is due: five pixels more of each arrow not yet finished; when all are, the ticks stop
    // and the screen's timer runs 5 s.
    void Tick() override;
    // The arrows and the records; no more steps.
    void ReleaseResources() override;

    const FlagRecord* Flags() const { return mFlagRecord.get(); }
    const ArrowRecord* Arrows() const { return mArrowRecord.get(); }
    const ArrowAnimation* Arrow(int32_t i) const { return i >= 0 && i < 3 ? mArrows[i].get() : nullptr; }
    const zRect& FlagRect(int32_t i) const { return mFlagRects[i]; }
    uint32_t StepPeriod() const { return mStepPeriod; }
    bool AllArrowsFinished() const;

private:
    void DeleteParts();

    zRect mFlagRects[FlagRecord::kMaxFlags];
    // The records, then the arrows made from them (which go first).
    std::unique_ptr<ArrowRecord> mArrowRecord;
    std::unique_ptr<FlagRecord> mFlagRecord;
    std::unique_ptr<ArrowAnimation> mArrows[ArrowRecord::kMaxArrows];
    uint8_t mFinished[ArrowRecord::kMaxArrows] = {};
    uint8_t mStopped = 0;
    uint32_t mNextStep = 0;
    uint32_t mStepPeriod = kStepPeriod;
};
