#pragma once
// ScrollBar: the framework's own scroll bar, a pane drawn entirely from side-themed pictures (two arrows, a tiled
// track, a thumb), with a value within a minimum and a maximum, a line step and a page step. While a button is
// held on it, it tracks the mouse itself and reports each change to its owner, a ScrollerPane, through
// ScrollerPane::VerticalScroll or ScrollerPane::HorizontalScroll with its value and an action code:
//   1 / 5  track pressed before the thumb (vertical / horizontal): a page up or left
//   2 / 6  track pressed after the thumb: a page down or right
//   3 / 7  first arrow: a line up or left
//   4 / 8  second arrow: a line down or right
//   9      a thumb drag ended (once, at the release, with the value there)
// A held arrow or track steps at once, then again after a first delay, then once per timer tick; each pass of a
// tracking loop runs the framework's timers when a tick is due and yields the processor for a millisecond.
//
// A bar is as wide (vertical) or as high (horizontal) as Width(); it is vertical unless its frame is wider than
// high. It is active when maximum - minimum >= page step; an inactive bar draws a grey track and disabled arrows
// and ignores presses.
#include <cstdint>
#include <memory>

#include "framework/base/zGeometry.h"
#include "framework/ui/zPane.h"

class RepeatingPicture;
class ScrollerPane;
class zPicture;

// The scroll bar's pictures: one triple of names (art sides 0, 1, 2) per picture, horizontal rows 0-10, vertical
// rows 11-21, in the order first arrow pressed, first arrow, first arrow disabled, second arrow pressed, second
// arrow, second arrow disabled, thumb, thumb lit, patch, track, grey track.
inline constexpr int32_t kScrollBarArtRows = 22;
extern const char* const kScrollBarArtNames[kScrollBarArtRows][3];

class ScrollBar : public zPane {
public:
    // Orientation codes: which owner operation is called.
    static constexpr int32_t kHorizontal = 1;
    static constexpr int32_t kVertical = 2;
    // A held arrow or track: the delay before the first repeat and the timer tick that paces the rest (ms).
    static constexpr uint32_t kFirstRepeatDelay = 333;
    static constexpr uint32_t kTickPeriod = 10;

    // All numbers 0, the owner stored (may be null), presses wanted; opened (the platform window made and linked
    // to the parent), then the pictures for the current art side. Picture errors ("exNilPtr", "exMedia") pass out.
    ScrollBar(zPane* parent, const zRect& frame, ScrollerPane* owner);
    // Deletes the pictures; an owner still holding the bar forgets it.
    ~ScrollBar() override;

    // The bar is opened by its constructor; a later Open only shows it.
    void Open() override { Show(); }
    // Nothing while hidden or without pictures. Active: arrows, track, thumb; inactive: grey track and the
    // disabled arrows.
    void Draw(const zRect& rect) override;
    // Inactive or without pictures: false and nothing. Otherwise tracks the thumb, an arrow or the track until
    // the button is released; true.
    bool MouseDown(zEvent& event) override;
    // Fills the old place, follows the anchors, lays the pictures out again.
    bool ParentResized(int32_t width, int32_t height) override;

    // ---- the bar's own operations, in this order ----
    // The thumb: lit while dragged, hidden under the patch while inactive.
    virtual void DrawThumb();
    virtual void TrackArrow(zEvent& event);
    virtual void DragThumb(zEvent& event);
    virtual void TrackPage(zEvent& event);

    // Range stored, then SetValue, then the active state.
    void SetRange(int32_t minimum, int32_t maximum, int32_t value);
    void GetRange(int32_t& minimum, int32_t& maximum) const
    {
        minimum = mMinimum;
        maximum = mMaximum;
    }
    // Raised to the minimum, then lowered to the maximum; when it changed, the thumb moves and is redrawn.
    void SetValue(int32_t value);
    int32_t Value() const { return mValue; }
    void SetLineStep(int32_t step);
    void SetPageStep(int32_t step);
    int32_t LineStep() const { return mLineStep; }
    int32_t PageStep() const { return mPageStep; }
    // Rebuilds every picture for the art side current now; orientation, anchors, id and layout follow the frame.
    void BuildArt();
    static int32_t Width() { return 18; }

    bool IsHorizontal() const { return mHorizontal != 0; }
    int32_t OrientationCode() const { return mOrientation; }
    int32_t LastAction() const { return mLastAction; }
    // Not the pane's activation: whether there is anything to scroll.
    bool IsBarActive() const { return mActive != 0; }
    bool IsThumbLit() const { return mThumbLit != 0; }
    bool HasPictures() const { return mThumb != nullptr; }
    const zRect& TrackRect() const { return mTrackRect; }
    // The thumb's rectangle and the arrows' (bar coordinates); empty without pictures.
    zRect ThumbRect() const;
    zRect FirstArrowRect() const;
    zRect SecondArrowRect() const;
    ScrollerPane* Owner() const { return mOwner; }
    // The owner forgets the bar first when it deletes it.
    void ClearOwner() { mOwner = nullptr; }

protected:
    // Pictures framed to their places: arrows at the ends, the track between them, the thumb placed.
    void Layout();
    // The thumb moved to the place of the value; redraw paints the patch over its old place and draws it anew.
    void PlaceThumb(bool redraw);
    // Active when maximum - minimum >= page step; a change invalidates the bar.
    void UpdateActive();
    // The owner's operation of this orientation with the value and the last action, outside the bar's focus.
    void NotifyOwner();
    void DeletePictures();

private:
    // The value moved by step and clamped; when it changed, the thumb is redrawn, the last action set to code
    // and the owner told.
    void StepValue(int64_t step, int32_t code);

    uint8_t mHorizontal = 0;
    int32_t mOrientation = 0;
    int32_t mLastAction = 0;
    int32_t mMinimum = 0;
    int32_t mMaximum = 0;
    int32_t mValue = 0;
    int32_t mLineStep = 0;
    int32_t mPageStep = 0;
    zRect mTrackRect;
    std::unique_ptr<zPicture> mFirstArrow, mFirstArrowPressed;
    std::unique_ptr<zPicture> mSecondArrow, mSecondArrowPressed;
    std::unique_ptr<zPicture> mThumb, mThumbLitPicture;
    std::unique_ptr<zPicture> mPatch;
    std::unique_ptr<zPicture> mFirstArrowDisabled, mSecondArrowDisabled;
    std::unique_ptr<RepeatingPicture> mGreyTrack;
    std::unique_ptr<RepeatingPicture> mTrack;
    ScrollerPane* mOwner = nullptr;
    uint8_t mThumbLit = 0;
    uint8_t mActive = 0;
};
