#pragma once
// AlertDialog: the game's one modal message and question box. A pop-up window drawn from side-themed art: a
// background, a small picture for the kind of message (0 notice, 1 question, 2 a third style), the word-wrapped
// text and up to three picture buttons laid out from the bottom right towards the left.
//
// Run shows the dialog centred on the screen and loops on the message step until a button is clicked or chosen
// by key (Enter the first button, Escape the last, letters the first button whose label begins with them), then
// answers that button's index. The dialog stays shown; the caller hides and deletes it (or closes it).
//
// Derived dialogs (text input, comments) replace Setup, the layout.
#include <cstdint>
#include <memory>

#include "framework/base/zColor.h"
#include "framework/base/zGeometry.h"
#include "framework/base/zString.h"
#include "framework/ui/zPaneEvents.h"
#include "framework/ui/zWindow.h"

class ButtonKeyTable;
class PushButton;
class zFont;
class zPicture;
class zStyledText;
struct zDialogInfo;

class AlertDialog : public zWindow {
public:
    static constexpr int32_t kNotice = 0;
    static constexpr int32_t kQuestion = 1;
    static constexpr int32_t kThirdKind = 2;
    static constexpr int32_t kMaxButtons = 3;
    static constexpr int32_t kButtonWidth = 92;
    static constexpr int32_t kButtonHeight = 24;
    static constexpr int32_t kButtonGap = 23;
    static constexpr int32_t kButtonRightInset = 17;
    static constexpr int32_t kButtonBottomInset = 20;

    // Modal, pop-up, not resizable, taking keys; labels "OK", "Cancel", "Cancel". Opens the native window unless
    // deferOpen is set (derived dialogs open it once their own members are ready).
    explicit AlertDialog(uint8_t deferOpen = 0);
    ~AlertDialog() override;

    // ---- window overrides ----
    // Backdrop, kind picture, text (each when present); the buttons draw themselves.
    void Draw(const zRect& rect) override;
    // Keyboard choice among the buttons; the key is never reported as consumed.
    bool KeyDown(uint32_t key) override;
    // The dialog has no menu bar.
    void BuildMenus() override {}

    // ---- added ----
    // Lays the dialog out for the text and kind: backdrop, font, text field, kind picture.
    virtual void Setup(const zString& text, int32_t kind);

    void SetButtonLabels(const zString& first, const zString& second, const zString& third);
    // Shows the dialog and waits for the answer: the index of the chosen button. count 0 gives two buttons for a
    // question and one otherwise; keys binds Enter and Escape; letters lets a label's first letter choose.
    int32_t Run(const zString& text, int32_t kind, uint8_t count, uint8_t keys, uint8_t letters);
    // The click handler of every button: the button's index becomes the answer.
    void ButtonClicked(zPaneByteEvent* event);

    // A notice with one "Ok" button; returns once it is answered.
    static void ShowMessage(const zString& text, int32_t kind);
    // A two-answer question (empty answers read "OK" and "Cancel"); true when the first was chosen.
    static bool AskQuestion(const zString& text, int32_t kind, const zString& first, const zString& second);

    int32_t Choice() const { return mChoice; }
    PushButton* Button(int32_t index) const
    {
        return index >= 0 && index < kMaxButtons ? mButtons[index].get() : nullptr;
    }
    const zString& Label(int32_t index) const { return mLabels[index >= 0 && index < kMaxButtons ? index : 0]; }
    const zRect& ButtonFrame(int32_t index) const { return mButtonFrames[index >= 0 && index < kMaxButtons ? index : 0]; }
    zStyledText* TextPane() const { return mTextPane.get(); }
    zPicture* Backdrop() const { return mBackdrop.get(); }
    zPicture* KindPicture() const { return mKindPicture.get(); }
    bool LetterKeys() const { return mLetterKeys != 0; }

protected:
    // Deletes the text field, pictures, font and buttons of an earlier layout and empties the key table.
    void ReleaseLayout();
    // Creates buttons 0 .. count-1 from the side rows given (pressed row, then released row) in their frames.
    void CreateButtons(int32_t count, int32_t pressedRow, const char* const (*table)[3]);
    // What the dialog observer is told; derived dialogs add their field.
    virtual void DescribeForObserver(zDialogInfo& info) const;
    // Waits on the message step while the answer is open (and, for derived dialogs, more conditions). A closable
    // dialog whose close box closed the game (the run quits) waits no more: it ends unanswered (-1).
    virtual bool Waiting() const;
    // Tells the observer, then loops on the message step while Waiting().
    void WaitForAnswer();

    // They go in the reverse of this order: the key table before the buttons it names, the text before its font.
    std::unique_ptr<zFont> mFont;
    std::unique_ptr<zStyledText> mTextPane;
    std::unique_ptr<zPicture> mBackdrop;
    std::unique_ptr<zPicture> mKindPicture;
    std::unique_ptr<PushButton> mButtons[kMaxButtons];
    zString mLabels[kMaxButtons];
    zRect mButtonFrames[kMaxButtons];
    int32_t mChoice = -1;
    zColor mTextColors[3];
    zColor mFillColors[3];
    std::unique_ptr<ButtonKeyTable> mKeyTable;
    uint8_t mLetterKeys = 1;
};
