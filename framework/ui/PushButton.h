#pragma once
// PushButton: the clickable button of the game's windows, a pane drawn from named pictures of the art with an
// optional text label, a click callback and an optional hover callback.
//
// States: 0 disabled (grey picture, or the up picture dimmed; presses ignored), 1 up, 4 latched down. A momentary
// button stays in 1 after a click; a latching one alternates between 1 and 4. Owners may set any state
// (SetState; radio groups latch one button and raise the others). The highlight is the transient pressed look:
// set by a press inside the hit rectangle, following the pointer while held, cleared at release. Every press
// shows for at least 250 ms from its last highlight change (gButtonReleaseTime); the release waits for it without
// handling messages.
//
// A press outside the hit rectangle is still taken by the pane (the mouse is captured), so moving into the hit
// rectangle before releasing highlights the button and the release clicks it.
//
// The click callback receives a zPaneByteEvent by address (value 0 for a click), the hover callback a
// zPaneLongEvent (kind 0 entered, 1 moved, 2 left).
#include <cstdint>
#include <memory>

#include "framework/base/zCallback.h"
#include "framework/base/zColor.h"
#include "framework/base/zException.h"
#include "framework/base/zGeometry.h"
#include "framework/base/zString.h"
#include "framework/ui/zPane.h"

class zFont;
class zPicture;
class zStyledText;

class PushButton : public zPane {
public:
    static constexpr int32_t kStateDisabled = 0;
    static constexpr int32_t kStateUp = 1;
    static constexpr int32_t kStateLatched = 4;
    static constexpr int16_t kPressSound = 3;
    static constexpr int16_t kReleaseSound = 100;
    // How long a press shows at least, in milliseconds.
    static constexpr uint32_t kMinimumPressMs = 250;

    // A new button, opened and shown. "exNilPtr" when it cannot be allocated; errors of loading its pictures
    // pass out.
    static PushButton* Create(zPane* parent, const zRect& frame, const char* pressedName, const char* upName);

    // The pane on the parent and frame, sized to the up picture; not opened.
    PushButton(zPane* parent, const zRect& frame, const char* pressedName, const char* upName);
    ~PushButton() override;

    // ---- zPane ----
    // Opens and shows the pane.
    void Open() override;
    void Draw(const zRect& rect) override;
    // The still-down handler: TrackPress.
    bool MouseStillDown(zEvent& event) override;
    bool MouseEntered(zEvent& event) override;
    bool MouseLeft() override;
    bool MouseMoved(zEvent& event) override;
    bool MouseDown(zEvent& event) override;
    bool MouseUp(zEvent& event) override;

    // ---- virtual operations added, in this order ----
    // kEmptyRect: the whole frame; any other rectangle must lie inside the frame ("exTrue").
    virtual void SetHitRect(const zRect& rect);
    virtual void SetClickHandler(const zCallback& handler);
    // The label text in rect (kEmptyRect: the up picture's area less its last row); a rect reaching outside the
    // frame raises "exTrue".
    virtual void SetLabel(const zString& text, const zRect& rect);
    // Also asks for the pane's mouse-enter, mouse-leave and mouse-moved notifications.
    virtual void SetHoverHandler(const zCallback& handler);
    // A different state is stored and the whole button redrawn.
    virtual void SetState(int32_t state);
    // The label colour of a state (0-4; other states are ignored).
    virtual void SetLabelColor(int32_t state, const zColor& color);
    virtual void SetMomentary(bool momentary);
    // Set: presses do nothing (no highlight, no click).
    virtual void SetNoPressFeedback(bool inert);
    virtual void SetUserValue(int32_t value);
    virtual void NotifyClick(uint8_t value);
    virtual void NotifyHover(int32_t kind);

    template <class Target, class Method> void SetClickHandler(Target* target, Method method)
    {
        SetClickHandler(zCallback(target, method));
    }
    template <class Target, class Method> void SetHoverHandler(Target* target, Method method)
    {
        SetHoverHandler(zCallback(target, method));
    }

    // (Re)loads the pictures: pressed and up by name, the grey picture that goes with the up picture on the
    // current art side (none when the grey table has no pair for it), and the disabled label colour. A shown
    // button is redrawn. "exNilPtr" when a picture cannot be made; a name the art does not hold fails in the
    // picture.
    void SetPictures(const char* pressedName, const char* upName);
    // True: a disabled button gets back the state it had (1 when that was 0 too). False: the state is kept and
    // the button disabled. Redraws in both cases.
    void Enable(bool flag);
    void Disable() { Enable(false); }
    // A press of 250 ms shown without a click (keyboard choice); the state does not change.
    void FlashPress();
    // The label text, empty without a label.
    void GetLabelText(zString& text) const;
    // A different flag is stored and the feedback sound decided (no redraw).
    void SetHighlighted(bool flag);
    // Plays the press sound when the highlight came on, the release sound when it went off (not when latched),
    // and nothing when neither the highlight nor the state changed since the last decision; only while shown.
    void PlayFeedbackSound();
    // Follows the pointer while held: the highlight flips when the pointer crosses the hit rectangle's edge.
    bool TrackPress(zEvent& event);
    // Sound effect numbers of the release and the press (0: silent).
    void SetSounds(int32_t releaseSound, int32_t pressSound);

    int32_t State() const { return mState; }
    bool IsHighlighted() const { return mHighlighted != 0; }
    bool IsMomentary() const { return mMomentary != 0; }
    bool IsInert() const { return mInert != 0; }
    bool HasLabel() const { return mHasLabel != 0; }
    int32_t UserValue() const { return mUserValue; }
    const zRect& HitRect() const { return mHitRect; }
    const zRect& LabelRect() const { return mLabelRect; }
    zPicture* PressedPicture() const { return mPressedPicture.get(); }
    zPicture* UpPicture() const { return mUpPicture.get(); }
    zPicture* GreyPicture() const { return mGreyPicture.get(); }
    zStyledText* Label() const { return mLabel.get(); }
    const zColor& LabelColor(int32_t state) const { return mLabelColors[state >= 0 && state < 5 ? state : 0]; }
    const zColor& DisabledLabelColor() const { return mDisabledLabelColor; }
    int32_t ReleaseSound() const { return mReleaseSound; }
    int32_t PressSound() const { return mPressSound; }

protected:
    // Points the pictures at the pane's canvas (pictures loaded before the pane was opened have none).
    virtual void UpdatePictureCanvases();
    // Draws the label (when there is one) in the given colour.
    void DrawLabel(const zColor& color);

    uint8_t mHighlighted = 0;
    uint8_t mSoundedHighlight = 0;
    uint8_t mHasLabel = 0;
    uint8_t mMomentary = 1;
    uint8_t mInert = 0;
    zCallback mClickHandler;
    zCallback mHoverHandler;
    int32_t mUserValue = 0;
    zRect mHitRect;
    zRect mLabelRect;
    int32_t mState = kStateUp;
    int32_t mSavedState = 0;
    int32_t mSoundedState = 5;
    std::unique_ptr<zPicture> mPressedPicture;
    std::unique_ptr<zPicture> mUpPicture;
    std::unique_ptr<zPicture> mGreyPicture;
    std::unique_ptr<zStyledText> mLabel;
    std::unique_ptr<zFont> mLabelFont;
    zColor mLabelColors[5];
    zColor mDisabledLabelColor;
    int32_t mReleaseSound = kReleaseSound;
    int32_t mPressSound = kPressSound;
};

// The earliest time (milliseconds of the clock) at which a highlighted button may be released; one for all
// buttons.
extern uint32_t gButtonReleaseTime;

// Busy-waits, handling no messages, until the clock reaches time (compared across the clock's wrap). The clock
// is polled, so drawing done before shows meanwhile.
void WaitUntilClock(uint32_t time);

// A button just made with new (nothrow), opened: "exNilPtr" when it could not be made; deleted again when opening
// it fails.
template <class Button> Button* OpenNewButton(Button* button)
{
    if (button == nullptr) ThrowException(exNilPtr);
    try {
        button->Open();
    } catch (...) {
        delete button;
        throw;
    }
    return button;
}
