#pragma once
// zEditPane: the text-entry pane. Its platform peer is an "EDIT" control of the window system (WsEdit.h): a child
// window with a procedure of its own, which takes the keys, the mouse and its painting itself; the pane steers it
// with messages and reads its text back. Single-line (the name and password fields, the latter masked) or
// multi-line (the comment text).
//
// Enter in the single-line pane that was made last (gFocusedEditPane) never reaches the control: the message step
// reports it here (SetEnterPressed) and the owning dialog polls EnterPressed. The watch ends when that pane is
// destroyed or a multi-line pane is made.
#include <cstdint>

#include "framework/base/zString.h"
#include "framework/graphics/zFont.h"
#include "framework/ui/zApplication.h"
#include "framework/ui/zPane.h"
#include "platform/ws/WsTypes.h"

class zEditPane : public zPane, public zEnterKeySink {
public:
    // Answers whether the user may enter a character (an 8-bit code, or 8 for Backspace).
    using CharacterFilter = bool (*)(uint8_t character);

    // Empty text, the default font, key notifications on. The control is made by Open or CreateControl.
    zEditPane(zPane* parent, const zRect& frame);
    // Ends the Enter watch when it is on this pane.
    ~zEditPane() override;

    // The control for the next native peer: single-line (style 0x50001000) or multi-line (0x50001004); opens the
    // pane. With the control made: its font, the Enter watch (this pane when single-line, none otherwise), the
    // limit (0: the control's own default), the character filter.
    virtual void CreateControl(bool singleLine, uint16_t limit);

    // Reads the control's text (at most 254 characters) into the text field and answers it.
    const zString& Text();
    // Stores the text; with the control made, sends it there, invalidates the control and redraws the pane.
    void SetText(const zString& text);
    // Copies the font; with the control made, the control takes it and redraws.
    void SetFont(const zFont& font);
    bool EnterPressed() const { return mEnterPressed != 0; }
    // The character filter (null: none): characters it refuses are refused as the user types or pastes them; text
    // set by the program is not filtered. Kept for a control made later.
    void SetLimit(CharacterFilter filter);
    CharacterFilter Filter() const { return mFilter; }
    // Masked (a password field): the control draws every character as '*' while Text still answers what was
    // typed, and keeps it off the clipboard. Kept for a control made later.
    void SetMasked(bool masked);
    bool IsMasked() const { return mMasked != 0; }

    // ---- zEnterKeySink ----
    void SetEnterPressed(bool pressed) override { mEnterPressed = pressed ? 1 : 0; }
    WsHandle EnterKeyWindow() const override { return Control(); }

    // ---- zPane ----
    // CreateControl (multi-line, no limit).
    void Open() override;
    // Posts "writable" and a click at (400, 0) to the control, which puts the caret (at the end of a short first
    // line) and the keyboard focus into it. The pane's active attribute does not change.
    void Activate() override;
    // Posts "read-only" to the control and, when the control has the keyboard focus, gives it to the pane's window;
    // the active attribute does not change.
    void Deactivate() override;
    // The caret after the text (selection 255, 255), then the control repaints at once.
    void Draw(const zRect& rect) override;
    bool Paint(const zRect& rect) override;
    void Redraw(const zRect& rect) override;
    // The control handles the mouse and the keys itself.
    bool MouseDown(zEvent& event) override { return true; }
    bool KeyDown(uint32_t key) override { return true; }
    void Tick() override {}
    // Stores the frame and moves the control there.
    void SetFrameRect(const zRect& rect, bool redraw) override;

    bool IsSingleLine() const { return mSingleLine != 0; }
    uint16_t Limit() const { return mLimit; }
    const zFont& Font() const { return mFont; }
    // The control's window; 0 before it is made.
    WsHandle Control() const;

private:
    zFont mFont;
    zString mText;
    uint8_t mSingleLine = 0;
    uint8_t mEnterPressed = 0;
    uint8_t mMasked = 0;
    uint16_t mLimit = 0;
    CharacterFilter mFilter = nullptr;
};
