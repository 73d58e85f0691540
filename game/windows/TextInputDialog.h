#pragma once
// TextInputDialog: asks for one line of text. The alert dialog with a prompt over a one-line edit field and one
// or two buttons on a background of its own. Run puts the text into the field, waits until "OK" or "Cancel" is
// clicked or Enter is pressed in the field, copies the field back into the text whatever ended it, and answers
// 0 for "OK" or Enter, 1 for "Cancel". Enter, Escape and letters choose no button here.
//
// The field holds at most the maximum length of characters (0: the field's own limit) and, with a character
// filter, takes only the characters the filter accepts. A masked field (a password's) draws each character as '*';
// the text copied back is the one typed, and the dialog observer learns only the prompt.
#include <cstdint>
#include <memory>

#include "framework/base/zColor.h"
#include "framework/base/zString.h"
#include "game/windows/AlertDialog.h"

class zEditPane;
class zFont;

class TextInputDialog : public AlertDialog {
public:
    // Accepts a character (8 for backspace, else its 8-bit code) or refuses it.
    using CharacterFilter = bool (*)(uint8_t character);

    static constexpr int32_t kEditLeft = 19;
    static constexpr int32_t kEditTop = 44;
    static constexpr int32_t kEditRight = 200;
    static constexpr int32_t kEditBottom = 58;

    TextInputDialog(CharacterFilter filter, uint8_t maxLength, bool masked = false);
    ~TextInputDialog() override;

    // The field has the keyboard whenever the dialog is active.
    void Activate() override;
    void Deactivate() override;

    // The prompt, backdrop and button frames, then the field shown; the kind is not used.
    virtual void Layout(const zString& prompt, int32_t kind);
    void Setup(const zString& text, int32_t kind) override { Layout(text, kind); }

    // count 0 gives two buttons. Laid out on the first run only.
    int32_t Run(zString& text, const zString& prompt, uint16_t count);

    zEditPane* EditPane() const { return mEditPane.get(); }

    // The unit-name filter: backspace and the characters from space to 'z'.
    static bool UnitNameCharacter(uint8_t character);

protected:
    // The field's font and the field itself.
    void Build(CharacterFilter filter, uint8_t maxLength, bool masked);
    void DescribeForObserver(zDialogInfo& info) const override;
    bool Waiting() const override;

    // The field goes before its font.
    std::unique_ptr<zFont> mEditFont;
    std::unique_ptr<zEditPane> mEditPane;
    zColor mLightColors[3];
    zColor mDarkColors[3];
};
