/*
 * Shows the campaign map with the current scenario's flags and lets its arrows grow over it. The
 * constructor looks up one flag record and one arrow record by scenario name and builds the flag
 * rectangles and arrow animations from them. Draw paints the map and flags, while Tick advances
 * the arrows directly in the port. Once the arrows are finished, Tick gives up its ticks and
 * starts the timer that ends the screen.
 */
#include "game/shell/CampaignMapScreen.h"

#include <algorithm>

#include "framework/base/MakeOrThrow.h"
#include "framework/base/Milliseconds.h"
#include "framework/base/zTextDataFile.h"
#include "framework/graphics/zPort.h"
#include "framework/graphics/zRLEPicture.h"
#include "framework/ui/zNativePane.h"
#include "game/mapview/MapPictureSheets.h"
#include "game/model/GameProgress.h"
#include "game/model/GameProgressDatabases.h"
#include "game/shell/ArrowAnimation.h"

namespace {

// Points of the tables stay within reach of the map, so that the arrows' sums cannot overflow and every arrow
// reaches its end in a bounded number of steps.
constexpr int32_t kCoordinateLimit = 4096;

zPoint Bounded(int32_t x, int32_t y)
{
    return zPoint(std::clamp(x, -kCoordinateLimit, kCoordinateLimit), std::clamp(y, -kCoordinateLimit, kCoordinateLimit));
}

void LookUp(uint32_t table, zTextRecord& record)
{
    // Without the table the record keeps its defaults, so its count is 0 and nothing of it is
    // shown.
    if (zTextDataFile* file = getScenarioDatabase(table)) file->FindRecord(record);
}

}  // namespace

bool FlagRecord::ReadFields(zTextDataFile& table)
{
    int16_t f[kMaxFlags] = {};
    zPoint at[kMaxFlags];
    int16_t n = 0;
    // All six entries are read, used or not, because the fields come one after another and a
    // skipped one would shift the rest.
    for (int16_t i = 0; i < kMaxFlags; ++i) {
        int32_t x = 0, y = 0;
        table.ReadShort(f[i]);
        table.ReadLong(x);
        table.ReadLong(y);
        at[i] = Bounded(x, y);
        // The count says how many, not which: the screen uses the first count entries, so a row
        // must have its filled entries in front.
        if (!IsZeroPoint(at[i])) ++n;
    }
    for (int16_t i = 0; i < kMaxFlags; ++i) {
        flags[i] = f[i];
        positions[i] = at[i];
    }
    count = n;
    return true;
}

bool ArrowRecord::ReadFields(zTextDataFile& table)
{
    zColor c[kMaxArrows];
    for (zColor& color : c) {
        uint8_t r = 0, g = 0, b = 0;
        table.ReadChar(r);
        table.ReadChar(g);
        table.ReadChar(b);
        color = zColor(r, g, b);
    }
    zPoint s[kMaxArrows], m[kMaxArrows], e[kMaxArrows];
    for (int16_t i = 0; i < kMaxArrows; ++i) {
        int32_t v[6] = {};
        // The six numbers are start x and y, middle x and y, then end x and y.
        for (int32_t& value : v) table.ReadLong(value);
        s[i] = Bounded(v[0], v[1]);
        m[i] = Bounded(v[2], v[3]);
        e[i] = Bounded(v[4], v[5]);
    }
    int16_t n = 0;
    for (int16_t i = 0; i < kMaxArrows; ++i) {
        colors[i] = c[i];
        starts[i] = s[i];
        middles[i] = m[i];
        ends[i] = e[i];
        if (!IsZeroPoint(s[i])) ++n;
    }
    count = n;
    return true;
}

CampaignMapScreen::CampaignMapScreen() : PresentationScreen(false)
{
    SetWantsTicks(zTriState(1));
    mStopped = 0;
    Open();
    LoadBackground("bigmap");
    mNextStep = 0;
    mStepPeriod = ShiftHeld() ? kFastStepPeriod : kStepPeriod;

    mArrowRecord.reset(MakeOrThrow<ArrowRecord>());
    mFlagRecord.reset(MakeOrThrow<FlagRecord>());
    mArrowRecord->SetKey(currentScenarioName());
    mFlagRecord->SetKey(currentScenarioName());
    LookUp(kFlagDatabase, *mFlagRecord);
    LookUp(kArrowDatabase, *mArrowRecord);

    zPoint size;
    if (zRLEPicture* sheet = GetFlagPictureSheet()) size = sheet->GetSize();
    for (zRect& r : mFlagRects) r.Set(0, 0, size.mX - 1, size.mY - 1);

    // The arrows are drawn in the order of the record; only the first `count` are used.
    for (int16_t i = 0; i < mArrowRecord->count && i < ArrowRecord::kMaxArrows; ++i) {
        // Entries past the count stay null, which Tick and AllArrowsFinished take as no arrow.
        mArrows[i].reset(
            MakeOrThrow<ArrowAnimation>(mArrowRecord->starts[i], mArrowRecord->middles[i], mArrowRecord->ends[i]));
        mArrows[i]->SetPenColor(mArrowRecord->colors[i]);
    }
    for (int16_t i = 0; i < mFlagRecord->count && i < FlagRecord::kMaxFlags; ++i) {
        const zPoint& at = mFlagRecord->positions[i];
        mFlagRects[i].MoveTo(at.mX, at.mY);
    }
    mScreenTimer.Stop();
}

// Defined here because the header only declares ArrowAnimation, and unique_ptr needs the complete
// type to delete it.
CampaignMapScreen::~CampaignMapScreen() = default;

void CampaignMapScreen::DeleteParts()
{
    for (std::unique_ptr<ArrowAnimation>& arrow : mArrows) arrow.reset();
    mFlagRecord.reset();
    mArrowRecord.reset();
}

void CampaignMapScreen::Draw(const zRect& rect)
{
    PresentationScreen::Draw(rect);
    zRLEPicture* sheet = GetFlagPictureSheet();
    if (sheet == nullptr || mFlagRecord == nullptr) return;
    for (int16_t i = 0; i < mFlagRecord->count && i < FlagRecord::kMaxFlags; ++i) {
        sheet->PlaceAt(mFlagRects[i]);
        // The step through uint16_t prevents sign extension: -1 becomes 65535, not 4294967295.
        sheet->SetNumber(uint32_t(uint16_t(mFlagRecord->flags[i])));
        sheet->Draw();
    }
}

// True when there are no arrows at all, so a map without arrows starts its end delay at the first
// step.
bool CampaignMapScreen::AllArrowsFinished() const
{
    for (int32_t i = 0; i < ArrowRecord::kMaxArrows; ++i)
        if (mArrows[i] != nullptr && !mFinished[i]) return false;
    return true;
}

void CampaignMapScreen::Tick()
{
    const uint32_t now = GetMilliseconds();
    // The signed difference survives the wrap of the millisecond counter: now = 5 against
    // mNextStep = 4294967290 gives 11, so the step is due.
    if (mStopped || int32_t(now - mNextStep) < 0) return;
    zPortFocus focus(this);
    for (int32_t i = 0; i < ArrowRecord::kMaxArrows; ++i) {
        if (mArrows[i] == nullptr) continue;
        for (int32_t n = 0; n < kPixelsPerStep; ++n) {
            if (mFinished[i]) break;
            // Asked before Step, so an arrow gets one more Step after it first reports itself
            // finished, and only then is skipped.
            mFinished[i] = mArrows[i]->IsFinished() ? 1 : 0;
            mArrows[i]->Step();
        }
    }
    if (AllArrowsFinished()) {
        SetWantsTicks(zTriState(0));
        RestartTimer(kEndDelay);
    }
    // Counted from now, not from the planned time: a step due at 1000 but made at 1030 puts the
    // next at 1105, so late ticks cause no burst of steps.
    mNextStep = now + mStepPeriod;
}

void CampaignMapScreen::ReleaseResources()
{
    DeleteParts();
    // Needed because the arrows are gone: a later tick would take them as all finished and restart
    // the timer.
    mStopped = 1;
    PresentationScreen::ReleaseResources();
}
