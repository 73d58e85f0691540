#include "framework/ui/ScrollBar.h"

#include "framework/base/DivideRounded.h"
#include "framework/base/FrameworkConstants.h"
#include "framework/base/Milliseconds.h"
#include "framework/base/zCommandCode.h"
#include "framework/graphics/zPicture.h"
#include "framework/ui/RepeatingPicture.h"
#include "framework/ui/ScrollerPane.h"
#include "framework/ui/SideArt.h"
#include "framework/ui/zTimer.h"
#include "platform/ws/WsApi.h"

const char* const kScrollBarArtNames[kScrollBarArtRows][3] = {
    {"alhzlfdn", "gehzlfdn", "ruhzlfdn"},   // horizontal: first arrow pressed
    {"alhzlfup", "gehzlfup", "ruhzlfup"},   // horizontal: first arrow
    {"ahlu", "ghlu", "rhlu"},               // horizontal: first arrow disabled
    {"alhzrtdn", "gehzrtdn", "ruhzrtdn"},   // horizontal: second arrow pressed
    {"alhzrtup", "gehzrtup", "ruhzrtup"},   // horizontal: second arrow
    {"ahru", "ghru", "rhru"},               // horizontal: second arrow disabled
    {"alhzthmb", "gehzthmb", "ruhzthmb"},   // horizontal: thumb
    {"alhthmlt", "gehthmlt", "ruhthmlt"},   // horizontal: thumb lit
    {"alhzptch", "gehzptch", "ruhzptch"},   // horizontal: patch
    {"alhzscrl", "gehzscrl", "ruhzscrl"},   // horizontal: track (tiled)
    {"ahzgrey", "ghzgrey", "rhzgrey"},      // horizontal: grey track (tiled)
    {"alvtupdn", "gevtupdn", "ruvtupdn"},   // vertical: first arrow pressed
    {"alvtupup", "gevtupup", "ruvtupup"},   // vertical: first arrow
    {"avuu", "gvuu", "rvuu"},               // vertical: first arrow disabled
    {"alvtdndn", "gevtdndn", "ruvtdndn"},   // vertical: second arrow pressed
    {"alvtdnup", "gevtdnup", "ruvtdnup"},   // vertical: second arrow
    {"avdu", "gvdu", "rvdu"},               // vertical: second arrow disabled
    {"alvtthmb", "gevtthmb", "ruvtthmb"},   // vertical: thumb
    {"alvthmlt", "gevthmlt", "ruvthmlt"},   // vertical: thumb lit
    {"alvtptch", "gevtptch", "ruvtptch"},   // vertical: patch
    {"alvtscrl", "gevtscrl", "ruvtscrl"},   // vertical: track (tiled)
    {"avtgrey", "gvtgrey", "rvtgrey"},      // vertical: grey track (tiled)
};

namespace {

// Offsets of the pictures within the rows of one orientation.
enum : int32_t {
    kFirstPressed = 0,
    kFirst,
    kFirstDisabled,
    kSecondPressed,
    kSecond,
    kSecondDisabled,
    kThumbRow,
    kThumbLitRow,
    kPatchRow,
    kTrackRow,
    kGreyTrackRow,
    kRowsPerOrientation,
};

constexpr uint32_t kAnchorFlag = 0x40000;

bool IsDue(uint32_t now, uint32_t deadline)
{
    return int32_t(now - deadline) >= 0;
}

// The clock of a tracking loop. The framework's timers run once per timer tick, as the timer window would run
// them; a held arrow or track may step on the first pass, then on the first tick after the first delay, then on
// every tick. Between passes the loop yields a millisecond, so that holding a button does not busy a processor
// (on the virtual clock of headless runs the millisecond passes at once).
class TrackingPace {
public:
    TrackingPace() : mStart(WsPollTime()), mNextTick(mStart + ScrollBar::kTickPeriod) {}

    bool StepDue() const
    {
        return mFirstPass || (mTicked && IsDue(mNow, mStart + ScrollBar::kFirstRepeatDelay));
    }
    // After the pass's action: yield, then the timers when a tick has come.
    void EndPass()
    {
        mFirstPass = false;
        mTicked = false;
        PassMilliseconds(1);
        mNow = WsPollTime();
        if (!IsDue(mNow, mNextTick)) return;
        mTicked = true;
        mNextTick += ScrollBar::kTickPeriod;
        // A loop that fell behind (a slow redraw) takes one tick, not a burst of them.
        if (IsDue(mNow, mNextTick)) mNextTick = mNow + ScrollBar::kTickPeriod;
        TimerTick();
    }

private:
    uint32_t mStart;
    uint32_t mNextTick;
    uint32_t mNow = 0;
    bool mFirstPass = true;
    bool mTicked = false;
};

int32_t ClampToRange(int64_t v, int32_t low, int32_t high)
{
    if (v < low) v = low;
    if (v > high) v = high;
    return int32_t(v);
}

zRect FrameOf(const std::unique_ptr<zPicture>& picture)
{
    return picture ? picture->GetFrame() : zRect();
}

}  // namespace

ScrollBar::ScrollBar(zPane* parent, const zRect& frame, ScrollerPane* owner) : zPane(parent, frame), mOwner(owner)
{
    SetWantsMouseDown(zTriState(1));
    zPane::Open();
    mThumbLit = 0;
    mActive = 0;
    BuildArt();
    UpdateActive();
}

ScrollBar::~ScrollBar()
{
    DeletePictures();
    if (mOwner != nullptr) mOwner->ForgetBar(this);
}

void ScrollBar::DeletePictures()
{
    mFirstArrow.reset();
    mFirstArrowPressed.reset();
    mSecondArrow.reset();
    mSecondArrowPressed.reset();
    mThumb.reset();
    mThumbLitPicture.reset();
    mPatch.reset();
    mFirstArrowDisabled.reset();
    mSecondArrowDisabled.reset();
    mGreyTrack.reset();
    mTrack.reset();
}

// ---- pictures and layout ----
void ScrollBar::BuildArt()
{
    DeletePictures();
    const zRect& frame = GetFrame();
    mHorizontal = frame.Width() > frame.Height() ? 1 : 0;
    const int32_t base = mHorizontal ? 0 : kRowsPerOrientation;
    auto picture = [&](int32_t row) { return std::unique_ptr<zPicture>(CreateSidePicture(this, base + row, kScrollBarArtNames)); };
    auto tiled = [&](int32_t row) {
        return std::unique_ptr<RepeatingPicture>(CreateSideRepeatingPicture(this, base + row, kScrollBarArtNames));
    };
    mFirstArrowPressed = picture(kFirstPressed);
    mFirstArrow = picture(kFirst);
    mFirstArrowDisabled = picture(kFirstDisabled);
    mSecondArrowPressed = picture(kSecondPressed);
    mSecondArrow = picture(kSecond);
    mSecondArrowDisabled = picture(kSecondDisabled);
    mThumb = picture(kThumbRow);
    mThumbLitPicture = picture(kThumbLitRow);
    mPatch = picture(kPatchRow);
    mTrack = tiled(kTrackRow);
    mGreyTrack = tiled(kGreyTrackRow);
    mOrientation = mHorizontal ? kHorizontal : kVertical;

    if (mHorizontal) {
        // Follows the parent's bottom edge and stretches with its width.
        SetAnchor(kAnchorEdgeTop, kTieBottom, kAnchorFlag);
        SetAnchor(kAnchorEdgeBottom, kTieBottom, kAnchorFlag);
        SetAnchor(kAnchorEdgeLeft, kTieLeft, kAnchorFlag);
        SetAnchor(kAnchorEdgeRight, kTieRight, kAnchorFlag);
    } else {
        // Follows the parent's right edge and stretches with its height.
        SetAnchor(kAnchorEdgeLeft, kTieRight, kAnchorFlag);
        SetAnchor(kAnchorEdgeRight, kTieRight, kAnchorFlag);
        SetAnchor(kAnchorEdgeTop, kTieTop, kAnchorFlag);
        SetAnchor(kAnchorEdgeBottom, kTieBottom, kAnchorFlag);
    }
    zCommandCode id;
    id.InitFromText(mHorizontal ? "hScr" : "vScr");
    SetId(id);
    Layout();
    if (IsShown()) Redraw(kEmptyRect);
}

void ScrollBar::Layout()
{
    if (!HasPictures()) return;
    const zRect& frame = GetFrame();
    const zPoint firstSize = mFirstArrow->GetSize();
    const zPoint secondSize = mSecondArrow->GetSize();
    zRect first, second;
    if (mHorizontal) {
        first.Set(frame.mLeft, frame.mTop, frame.mLeft + firstSize.mX, frame.mBottom);
        second.Set(frame.mRight - secondSize.mX, frame.mTop, frame.mRight, frame.mBottom);
        mTrackRect.Set(first.mRight, frame.mTop, second.mLeft, frame.mBottom);
    } else {
        first.Set(0, 0, firstSize.mX, firstSize.mY);
        second.Set(0, frame.mBottom - secondSize.mY, secondSize.mX, frame.mBottom);
        mTrackRect.Set(frame.mLeft, first.mBottom, frame.mRight, second.mTop);
    }
    for (zPicture* p : {mFirstArrow.get(), mFirstArrowPressed.get(), mFirstArrowDisabled.get()}) p->SetFrame(first);
    for (zPicture* p : {mSecondArrow.get(), mSecondArrowPressed.get(), mSecondArrowDisabled.get()})
        p->SetFrame(second);
    mTrack->SetRect(mTrackRect);
    mGreyTrack->SetRect(mTrackRect);
    PlaceThumb(false);
}

void ScrollBar::PlaceThumb(bool redraw)
{
    if (!HasPictures()) return;
    const zRect previous = mThumb->GetFrame();
    const zPoint size = mThumb->GetSize();
    int64_t span = int64_t(mMaximum) - mMinimum;
    if (span < 0) span = -span;
    if (span == 0) span = 1;
    int64_t along = int64_t(mValue) - mMinimum;
    if (along < 0) along = -along;
    // The room the thumb travels in; a track shorter than the thumb leaves it none.
    const int64_t trackLength = mHorizontal ? int64_t(mTrackRect.mRight) - mTrackRect.mLeft
                                            : int64_t(mTrackRect.mBottom) - mTrackRect.mTop;
    int64_t room = trackLength - (mHorizontal ? size.mX : size.mY);
    if (room < 0) room = 0;
    const int64_t offset = room * along / span;
    zRect place;
    if (mHorizontal) place.Set(int32_t(mTrackRect.mLeft + offset), 0, 0, 0);
    else place.Set(0, int32_t(mTrackRect.mTop + offset), 0, 0);
    place.SetSize(uint32_t(size.mX), uint32_t(size.mY));
    mThumb->SetFrame(place);
    if (!redraw) return;
    zPortFocus focus(this);
    mPatch->SetFrame(previous);
    mPatch->Draw();
    DrawThumb();
}

void ScrollBar::UpdateActive()
{
    const uint8_t active = int64_t(mMaximum) - mMinimum >= mPageStep ? 1 : 0;
    if (active == mActive) return;
    mActive = active;
    InvalidateRect(kEmptyRect);
}

zRect ScrollBar::ThumbRect() const { return FrameOf(mThumb); }
zRect ScrollBar::FirstArrowRect() const { return FrameOf(mFirstArrow); }
zRect ScrollBar::SecondArrowRect() const { return FrameOf(mSecondArrow); }

// ---- values ----
void ScrollBar::SetRange(int32_t minimum, int32_t maximum, int32_t value)
{
    mMinimum = minimum;
    mMaximum = maximum;
    SetValue(value);
    UpdateActive();
}

void ScrollBar::SetValue(int32_t value)
{
    if (value < mMinimum) value = mMinimum;
    if (value > mMaximum) value = mMaximum;
    if (value == mValue) return;
    mValue = value;
    zPortFocus focus(this);
    PlaceThumb(true);
}

void ScrollBar::SetLineStep(int32_t step)
{
    mLineStep = step;
    UpdateActive();
}

void ScrollBar::SetPageStep(int32_t step)
{
    mPageStep = step;
    UpdateActive();
}

// ---- drawing ----
void ScrollBar::Draw(const zRect& rect)
{
    if (!IsShown() || !HasPictures()) return;
    if (mActive) {
        mFirstArrow->Draw();
        mSecondArrow->Draw();
        mTrack->Draw(0);
        DrawThumb();
    } else {
        mGreyTrack->SetRect(mTrackRect);
        mGreyTrack->Draw(0);
        mFirstArrowDisabled->Draw();
        mSecondArrowDisabled->Draw();
    }
}

void ScrollBar::DrawThumb()
{
    if (!HasPictures()) return;
    const zRect place = mThumb->GetFrame();
    if (!mActive) {
        mPatch->SetFrame(place);
        mPatch->Draw();
    } else if (mThumbLit) {
        mThumbLitPicture->SetFrame(place);
        mThumbLitPicture->Draw();
    } else {
        mThumb->Draw();
    }
}

// ---- the mouse ----
bool ScrollBar::MouseDown(zEvent& event)
{
    if (!HasPictures() || !mActive) return false;
    zPortFocus focus(this);
    const zPoint& p = event.GetPosition();
    if (mThumb->GetFrame().ContainsPoint(p)) {
        mThumbLit = 1;
        DrawThumb();
        DragThumb(event);
    } else if (mFirstArrow->GetFrame().ContainsPoint(p) || mSecondArrow->GetFrame().ContainsPoint(p)) {
        TrackArrow(event);
    } else {
        TrackPage(event);
    }
    if (mThumbLit) {
        mThumbLit = 0;
        DrawThumb();
    }
    return true;
}

void ScrollBar::StepValue(int64_t step, int32_t code)
{
    const int32_t value = ClampToRange(int64_t(mValue) + step, mMinimum, mMaximum);
    if (value == mValue) return;
    mValue = value;
    PlaceThumb(true);
    mLastAction = code;
    NotifyOwner();
}

// Steps while the pointer stays on the pressed arrow, which shows pressed meanwhile; off it the arrow shows
// normally and the stepping pauses until the pointer comes back.
void ScrollBar::TrackArrow(zEvent& event)
{
    zEvent e(event);
    const bool first = mFirstArrow->GetFrame().ContainsPoint(e.GetPosition());
    const int64_t step = first ? -int64_t(mLineStep) : int64_t(mLineStep);
    const int32_t code = first ? (mHorizontal ? kScrollLineLeft : kScrollLineUp)
                               : (mHorizontal ? kScrollLineRight : kScrollLineDown);
    zPicture* normal = first ? mFirstArrow.get() : mSecondArrow.get();
    zPicture* pressedPicture = first ? mFirstArrowPressed.get() : mSecondArrowPressed.get();
    bool pressed = false;
    TrackingPace pace;
    do {
        const bool on = normal->GetFrame().ContainsPoint(e.GetPosition());
        if (on != pressed) {
            pressed = on;
            (pressed ? pressedPicture : normal)->Draw();
        }
        if (pressed && pace.StepDue()) StepValue(step, code);
        pace.EndPass();
        CurrentMouseEvent(e);
    } while (e.GetState() == zEvent::kStatePressed);
    if (pressed) normal->Draw();
}

// Pages towards the pointer while it stays in the track on the side of the thumb it was pressed on, so the
// stepping stops once the thumb's leading edge has passed the pointer and pauses while it is out of the track.
void ScrollBar::TrackPage(zEvent& event)
{
    zEvent e(event);
    auto coordinate = [&] { return mHorizontal ? e.GetPosition().mX : e.GetPosition().mY; };
    auto reference = [&] { return mHorizontal ? mThumb->GetFrame().mLeft : mThumb->GetFrame().mTop; };
    const bool before = coordinate() < reference();
    const int64_t step = before ? -int64_t(mPageStep) : int64_t(mPageStep);
    const int32_t code = before ? (mHorizontal ? kScrollPageLeft : kScrollPageUp)
                                : (mHorizontal ? kScrollPageRight : kScrollPageDown);
    TrackingPace pace;
    do {
        const bool onSide = before ? coordinate() < reference() : coordinate() >= reference();
        if (mTrackRect.ContainsPoint(e.GetPosition()) && onSide && pace.StepDue()) StepValue(step, code);
        pace.EndPass();
        CurrentMouseEvent(e);
    } while (e.GetState() == zEvent::kStatePressed);
}

void ScrollBar::DragThumb(zEvent& event)
{
    zEvent e(event);
    auto coordinate = [&] { return mHorizontal ? e.GetPosition().mX : e.GetPosition().mY; };
    const zPoint size = mThumb->GetSize();
    const int32_t half = (mHorizontal ? size.mX : size.mY) / 2;
    const int32_t low = (mHorizontal ? mTrackRect.mLeft : mTrackRect.mTop) + half;
    const int32_t high = (mHorizontal ? mTrackRect.mRight : mTrackRect.mBottom) - half;
    const int64_t reach = high - low != 0 ? int64_t(high) - low : 1;
    const int64_t span = int64_t(mMaximum) - mMinimum;
    // The value follows the pointer only once it moves: a press off the thumb's centre does not make it jump.
    int32_t previous = coordinate();
    TrackingPace pace;
    do {
        const int32_t now = coordinate();
        if (now != previous) {
            previous = now;
            const int64_t moved = DivideRoundedWide((int64_t(now) - low) * span, reach);
            const int32_t value = ClampToRange(int64_t(mMinimum) + moved, mMinimum, mMaximum);
            if (value != mValue) {
                mValue = value;
                PlaceThumb(true);
                mLastAction = kScrollThumbReleased;
            }
        }
        pace.EndPass();
        CurrentMouseEvent(e);
    } while (e.GetState() == zEvent::kStatePressed);
    mLastAction = kScrollThumbReleased;
    NotifyOwner();
}

void ScrollBar::NotifyOwner()
{
    if (mOwner == nullptr) return;
    Unfocus();
    if (mOrientation == kHorizontal) mOwner->HorizontalScroll(mValue, mLastAction);
    else if (mOrientation == kVertical) mOwner->VerticalScroll(mValue, mLastAction);
    Focus();
}

bool ScrollBar::ParentResized(int32_t width, int32_t height)
{
    FillRect(kEmptyRect);
    const bool result = zPane::ParentResized(width, height);
    Layout();
    return result;
}
