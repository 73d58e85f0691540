/*
 * Runs a push button from mouse press to click callback. MouseDown sets the highlight and a
 * release deadline, TrackPress flips the highlight as the pointer crosses the hit rectangle's
 * edge, and MouseUp waits the deadline out, settles the state and only then notifies the click
 * handler. Draw picks its picture and label colour from the highlight and the state, so a handler
 * changes those fields first and asks for a redraw afterwards. A button must be constructed and
 * then opened, as Create does, because opening points the pictures at the pane's canvas.
 */
#include "framework/ui/PushButton.h"

#include <cstring>
#include <new>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/Milliseconds.h"
#include "framework/base/zException.h"
#include "framework/graphics/SoundEffects.h"
#include "framework/graphics/zFont.h"
#include "framework/graphics/zPicture.h"
#include "framework/graphics/zText.h"
#include "framework/ui/PushButtonArt.h"
#include "framework/ui/SideTheme.h"
#include "framework/ui/zPaneEvents.h"
#include "platform/ws/WsApi.h"

// Set by MouseDown and TrackPress and waited for by MouseUp. FlashPress waits on a deadline of its
// own and leaves this one alone.
uint32_t gButtonReleaseTime = 0;

namespace {

// The picture name without its extension.
zString CutExtension(const char* name)
{
    // Works on a copy, so the caller's name stays whole. The cut is at the first dot: "a.b.c"
    // gives "a". Null gives an empty name.
    zString cut;
    cut.AssignText(name != nullptr ? name : "");
    char* text = cut.GetText();
    if (char* dot = std::strchr(text, '.')) *dot = 0;
    return cut;
}

zPicture* LoadPicture(zPort* port, const char* name)
{
    zPicture* picture = new (std::nothrow) zPicture(port, name);
    if (picture == nullptr) ThrowException(exNilPtr);
    return picture;
}

}  // namespace

void WaitUntilClock(uint32_t time)
{
    // A press never waits longer than its minimum: a deadline further ahead was left by a clock that has since
    // started again (a new window system), and would stall the input for that long.
    const uint32_t now = WsPollTime();
    // With now at 1000, a time of 5000 is pulled back to 1250. The signed difference also holds
    // across the clock's wrap: at 4294967200 a deadline 250 ms ahead is stored as 154, and the
    // subtraction still gives 250.
    if (int32_t(time - now) > int32_t(PushButton::kMinimumPressMs)) time = now + PushButton::kMinimumPressMs;
    // Each pass gives a millisecond away rather than spinning a core; no message is taken meanwhile.
    while (int32_t(WsPollTime() - time) < 0) PassMilliseconds(1);
}

PushButton* PushButton::Create(zPane* parent, const zRect& frame, const char* pressedName, const char* upName)
{
    return OpenNewButton(new (std::nothrow) PushButton(parent, frame, pressedName, upName));
}

PushButton::PushButton(zPane* parent, const zRect& frame, const char* pressedName, const char* upName)
    : zPane(parent, frame)
{
    mLabelFont.reset(new (std::nothrow) zFont());
    if (!mLabelFont) ThrowException(exNilPtr);
    mLabelFont->SetStyle(zFont::kBold);
    mLabel.reset(new (std::nothrow) zStyledText(this, zString()));
    if (!mLabel) ThrowException(exNilPtr);
    mLabel->SetFont(mLabelFont.get());
    mLabel->SetJustify(zStyledText::kCentered);
    mLabel->SetVerticalJustify(zStyledText::kCentered);
    mLabel->SetBackColor(GetForeColor());
    // The label is drawn over the picture, which must show around its letters.
    mLabel->SetOpaque(0);
    SetWantsMouseDown(zTriState(1));
    SetTracksMouse(zTriState(1));
    SetWantsMouseUp(zTriState(1));
    SetPictures(pressedName, upName);
    // The order matters: the up picture must be loaded to give the size, and the hit rectangle is
    // a copy of the frame, so it is taken after the resize. A later change of size does not carry
    // over to it.
    const zPoint size = mUpPicture->GetSize();
    SetSize(size.mX, size.mY);
    mHitRect = GetFrame();
    for (zColor& color : mLabelColors) color = kBlack;
    Enable(true);
}

PushButton::~PushButton()
{
    // The label was given the font as a plain pointer, so it goes first. Left to themselves the
    // members would be destroyed in reverse order of declaration, the font before the label.
    mPressedPicture.reset();
    mUpPicture.reset();
    mGreyPicture.reset();
    mLabel.reset();
    mLabelFont.reset();
}

// ---- zPane ----
void PushButton::Open()
{
    // As the pane opens, with the pictures pointed at the new canvas before anything is drawn.
    CreateNativePeer(nullptr);
    UpdatePictureCanvases();
    LinkToParent();
    Realize();
    Show();
}

void PushButton::UpdatePictureCanvases()
{
    // The grey picture is null when the grey table has no pair for the up picture.
    for (zPicture* picture : {mPressedPicture.get(), mUpPicture.get(), mGreyPicture.get()}) {
        if (picture != nullptr) picture->UpdateCanvas();
    }
}

void PushButton::Draw(const zRect&)
{
    // A latched button looks pressed even without a highlight, so pressing it again changes the
    // sound but not the picture.
    const bool pressedLook = mHighlighted != 0 || mState == kStateLatched;
    if (mState == kStateDisabled && mGreyPicture) {
        mGreyPicture->Draw(0);
    } else {
        zPicture* picture = pressedLook ? mPressedPicture.get() : mUpPicture.get();
        picture->Draw(mState == kStateDisabled ? 1 : 0);
    }
    // LabelColor falls back to entry 0 for a state outside 0-4. The disabled state takes its own
    // colour here, not entry 0.
    DrawLabel(mState == kStateDisabled ? mDisabledLabelColor : LabelColor(mState));
}

void PushButton::DrawLabel(const zColor& color)
{
    if (!mHasLabel) return;
    mLabel->SetForeColor(color);
    mLabel->Draw();
}

bool PushButton::MouseStillDown(zEvent& event)
{
    return TrackPress(event);
}

bool PushButton::MouseEntered(zEvent& event)
{
    zPane::MouseEntered(event);
    if (mHoverHandler.GetTarget() != nullptr) NotifyHover(zPaneLongEvent::kEntered);
    return false;
}

bool PushButton::MouseLeft()
{
    zPane::MouseLeft();
    if (mHoverHandler.GetTarget() != nullptr) NotifyHover(zPaneLongEvent::kLeft);
    return false;
}

bool PushButton::MouseMoved(zEvent& event)
{
    zPane::MouseMoved(event);
    if (mHoverHandler.GetTarget() != nullptr) NotifyHover(zPaneLongEvent::kMoved);
    return false;
}

bool PushButton::MouseDown(zEvent& event)
{
    if (!mHitRect.ContainsPoint(event.GetPosition())) return true;
    if (mState == kStateDisabled || mInert) return false;
    mHighlighted = 1;
    PlayFeedbackSound();
    // Counted from the press: pressed at 10000, the button may not be released before 10250.
    gButtonReleaseTime = GetMilliseconds() + kMinimumPressMs;
    Redraw(kEmptyRect);
    return true;
}

bool PushButton::TrackPress(zEvent& event)
{
    if (mState == kStateDisabled || mInert) return false;
    const uint8_t inside = mHitRect.ContainsPoint(event.GetPosition()) ? 1 : 0;
    // Both values are 0 or 1, so this passes only when the pointer has crossed the edge. Each
    // crossing, outward too, starts the 250 ms again.
    if (inside == mHighlighted) return true;
    mHighlighted = inside;
    gButtonReleaseTime = GetMilliseconds() + kMinimumPressMs;
    PlayFeedbackSound();
    Redraw(kEmptyRect);
    return true;
}

bool PushButton::MouseUp(zEvent& event)
{
    // Brings the highlight up to the release point before it decides the click. Pressed at 1000
    // and released inside at 1100, the wait lasts about 150 ms; a crossing found only now costs
    // the full 250. RepeatButton clears the highlight before coming here, so a release inside
    // raises it again.
    PushButton::TrackPress(event);
    WaitUntilClock(gButtonReleaseTime);
    // Released outside: TrackPress has already cleared the highlight, so there is no click and the
    // state stays.
    if (!mHighlighted) return true;
    if (mState == kStateUp) {
        mHighlighted = 0;
        // The state first: a latching button's first click goes down and plays no release sound.
        if (!mMomentary) mState = kStateLatched;
        PlayFeedbackSound();
        Redraw(kEmptyRect);
        // Last, so that a handler asking for State() gets the state after the click.
        NotifyClick(0);
    } else if (mState == kStateLatched) {
        mHighlighted = 0;
        mState = kStateUp;
        PlayFeedbackSound();
        Redraw(kEmptyRect);
        NotifyClick(0);
    }
    return true;
}

// ---- added operations ----
void PushButton::SetHitRect(const zRect& rect)
{
    if (rect == kEmptyRect) {
        mHitRect = GetFrame();
        return;
    }
    if (!GetFrame().ContainsRect(rect)) ThrowException(exTrue);
    mHitRect = rect;
}

void PushButton::SetClickHandler(const zCallback& handler)
{
    mClickHandler = handler;
}

void PushButton::SetLabel(const zString& text, const zRect& rect)
{
    if (rect == kEmptyRect) {
        if (mUpPicture) {
            const zPoint size = mUpPicture->GetSize();
            // A picture of 100 by 20 gives the label 0, 0, 100, 19.
            mLabelRect.Set(0, 0, size.mX, size.mY - 1);
        } else {
            mLabelRect = GetFrame();
            mLabelRect.mBottom -= 1;
        }
    } else {
        if (!GetFrame().ContainsRect(rect)) ThrowException(exTrue);
        mLabelRect = rect;
    }
    mLabel->SetFrame(mLabelRect);
    mHasLabel = 1;
    mLabel->Assign(text);
}

void PushButton::SetHoverHandler(const zCallback& handler)
{
    mHoverHandler = handler;
    // These requests stay on when an empty handler is set later; the mouse handlers therefore test
    // for a target before they notify.
    SetWantsMouseEnter(zTriState(1));
    SetWantsMouseLeave(zTriState(1));
    SetWantsMouseMoved(zTriState(1));
}

void PushButton::SetState(int32_t state)
{
    // Does not touch mSavedState. A button disabled through here gets back, on Enable(true), the
    // state saved by the last Enable(false), or 1 if there was none.
    if (state == mState) return;
    mState = state;
    Redraw(kEmptyRect);
}

void PushButton::SetLabelColor(int32_t state, const zColor& color)
{
    if (state < 0 || state >= 5) return;
    mLabelColors[state] = color;
}

void PushButton::SetMomentary(bool momentary)
{
    mMomentary = momentary ? 1 : 0;
}

void PushButton::SetNoPressFeedback(bool inert)
{
    mInert = inert ? 1 : 0;
}

void PushButton::SetUserValue(int32_t value)
{
    mUserValue = value;
}

void PushButton::NotifyClick(uint8_t value)
{
    // The event lives on the stack for this call only, so a handler must copy what it wants to
    // keep.
    zPaneByteEvent event;
    event.value = value;
    event.sender.Assign(Id());
    event.userValue = mUserValue;
    mClickHandler.InvokeWith(&event);
}

void PushButton::NotifyHover(int32_t kind)
{
    zPaneLongEvent event;
    event.kind = kind;
    event.sender.Assign(Id());
    event.userValue = mUserValue;
    mHoverHandler.InvokeWith(&event);
}

// ---- other operations ----
void PushButton::SetPictures(const char* pressedName, const char* upName)
{
    mPressedPicture.reset();
    mUpPicture.reset();
    mGreyPicture.reset();
    mPressedPicture.reset(LoadPicture(this, pressedName));
    mUpPicture.reset(LoadPicture(this, upName));
    const zString cut = CutExtension(upName);
    // The table holds names without extension: "anext" on side 0 finds "anextg". The side is read
    // only now, so after a change of side the grey picture and the label colour stay as they are
    // until the pictures are set again.
    if (const char* grey = GreyPictureName(cut.GetText(), CurrentSideTheme())) mGreyPicture.reset(LoadPicture(this, grey));
    mDisabledLabelColor = IsQuietLabelPicture(cut.GetText()) ? kQuietLabelColor : SideLabelColor();
    if (IsShown()) Redraw(kEmptyRect);
}

void PushButton::Enable(bool flag)
{
    if (flag) {
        if (mState == kStateDisabled) {
            mState = mSavedState != kStateDisabled ? mSavedState : kStateUp;
        }
    } else if (mState != kStateDisabled) {
        // Saved only on the way into the disabled state; a second Disable would otherwise
        // overwrite a latched 4 with 0, and the button would come back up.
        mSavedState = mState;
        mState = kStateDisabled;
    }
    Redraw(kEmptyRect);
}

void PushButton::FlashPress()
{
    // Flips rather than sets, so the second flip restores whatever highlight was there before.
    mHighlighted = mHighlighted ? 0 : 1;
    PlayFeedbackSound();
    Redraw(kEmptyRect);
    WaitUntilClock(GetMilliseconds() + kMinimumPressMs);
    mHighlighted = mHighlighted ? 0 : 1;
    PlayFeedbackSound();
    Redraw(kEmptyRect);
}

void PushButton::GetLabelText(zString& text) const
{
    if (mHasLabel) text = *mLabel;
    else text = zString();
}

void PushButton::SetHighlighted(bool flag)
{
    const uint8_t value = flag ? 1 : 0;
    if (value == mHighlighted) return;
    mHighlighted = value;
    PlayFeedbackSound();
}

void PushButton::PlayFeedbackSound()
{
    // The pair of highlight and state is remembered even when nothing is heard. mSoundedState
    // starts at 5, which is none of the button's named states, so the first decision is not
    // skipped. For a latching button the first press sounds, its release into state 4 is silent,
    // the second press sounds, and the release back to 1 plays the release sound.
    if (mHighlighted == mSoundedHighlight && mState == mSoundedState) return;
    mSoundedHighlight = mHighlighted;
    mSoundedState = mState;
    if (mHighlighted) {
        if (mPressSound != 0 && IsShown()) playSound(int16_t(mPressSound), 0, 0);
    } else if (mState != kStateLatched && mReleaseSound != 0 && IsShown()) {
        playSound(int16_t(mReleaseSound), 0, 0);
    }
}

void PushButton::SetSounds(int32_t releaseSound, int32_t pressSound)
{
    mReleaseSound = releaseSound;
    mPressSound = pressSound;
}
