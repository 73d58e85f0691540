/*
 * Keeps one edit field for the dialog's whole life and adds a layout around it on the first run.
 * The constructor sets the side's colours, opens the window and creates the field; Run fills the
 * field, lays out backdrop, prompt and buttons if there are none yet, then shows the dialog and
 * waits. The wait ends through the base's own condition or through Enter in the field, and mChoice
 * tells the two apart afterwards. Run and Layout use the field without a null test, so Build must
 * have succeeded first.
 */
#include "game/windows/TextInputDialog.h"
#include "game/windows/VerbatimText.h"

#include <new>

#include "framework/base/zException.h"
#include "framework/graphics/zFont.h"
#include "framework/graphics/zPicture.h"
#include "framework/graphics/zText.h"
#include "framework/ui/DialogObserver.h"
#include "framework/ui/MessageBoxes.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/ScreenHostServices.h"
#include "framework/ui/SideArt.h"
#include "framework/ui/SideTheme.h"
#include "framework/ui/zEditPane.h"

namespace {

// Rows by art side: background, button pressed, button released.
const SideNameRow kTextInputPictures[3] = {
    {"tewin", "gtewin", "rtewin"},
    {"a-purdb2", "g-purdb2", "r-purdb2"},
    {"a-purub2", "g-purub2", "r-purub2"},
};
constexpr int32_t kInputBackdropRow = 0;
constexpr int32_t kInputButtonPressedRow = 1;

const zRect kPromptFrame(19, 16, 200, 52);
const zRect kOkFrame(111, 64, 202, 88);
const zRect kInputCancelFrame(12, 64, 102, 87);

const zColor kLightColors[3] = {zColor(191, 131, 47), zColor(247, 231, 135), zColor(191, 203, 203)};
const zColor kDarkColors[3] = {zColor(43, 71, 43), zColor(83, 0, 0), zColor(43, 59, 59)};

}  // namespace

TextInputDialog::TextInputDialog(CharacterFilter filter, uint8_t maxLength, bool masked) : AlertDialog(1)
{
    for (int32_t side = 0; side < 3; ++side) {
        mLightColors[side] = kLightColors[side];
        mDarkColors[side] = kDarkColors[side];
    }
    const uint32_t side = CurrentSideTheme();
    SetForeColor(mDarkColors[side]);
    SetBackColor(mLightColors[side]);
    Open();
    Build(filter, maxLength, masked);
}

void TextInputDialog::Build(CharacterFilter filter, uint8_t maxLength, bool masked)
{
    const uint32_t side = CurrentSideTheme();
    {
        zPortFocus focus(this);
        mEditFont.reset(new (std::nothrow) zFont(verbatimText("Arial"), 9, 0));
    }
    // The non-throwing new gives null when memory runs out; the test turns that into the
    // framework's exception before the pointer is used.
    if (mEditFont == nullptr) ThrowException(exNilPtr);

    mEditPane.reset(new (std::nothrow) zEditPane(this, zRect(kEditLeft, kEditTop, kEditRight, kEditBottom)));
    if (mEditPane == nullptr) ThrowException(exNilPtr);
    mEditPane->SetForeColor(mDarkColors[side]);
    mEditPane->SetBackColor(mLightColors[side]);
    mEditPane->SetFont(*mEditFont);
    mEditPane->SetMasked(masked);
    // One line; Enter is watched by the message step and ends the dialog.
    mEditPane->CreateControl(true, maxLength);
    if (filter != nullptr) mEditPane->SetLimit(filter);
}

TextInputDialog::~TextInputDialog() = default;

void TextInputDialog::Activate()
{
    if (mEditPane != nullptr) mEditPane->Activate();
    zWindow::Activate();
}

void TextInputDialog::Deactivate()
{
    if (mEditPane != nullptr) mEditPane->Deactivate();
    zWindow::Deactivate();
}

void TextInputDialog::Layout(const zString& prompt, int32_t)
{
    // The edit field must survive this call: Build makes it once, and it is used again below.
    ReleaseLayout();
    const uint32_t side = CurrentSideTheme();

    mBackdrop.reset(CreateSidePicture(this, kInputBackdropRow, kTextInputPictures));
    mBackdrop->SetFrame(mBackdrop->GetBounds());
    const zPoint size = mBackdrop->GetSize();
    SetContentSize(size.mX, size.mY);

    {
        zPortFocus focus(this);
        mFont.reset(new (std::nothrow) zFont(verbatimText("Arial"), 9, zFont::kBold));
    }
    if (mFont == nullptr) ThrowException(exNilPtr);

    mTextPane.reset(new (std::nothrow) zStyledText(DrawingPort(), zString()));
    if (mTextPane == nullptr) ThrowException(exNilPtr);
    mTextPane->SetFont(mFont.get());
    mTextPane->SetOpaque(0);
    mTextPane->SetForeColor(mLightColors[side]);
    mTextPane->SetFrame(kPromptFrame);
    mTextPane->SetJustify(zStyledText::kCentered);
    mTextPane->Assign(prompt);

    mButtonFrames[0] = kOkFrame;
    mButtonFrames[1] = kInputCancelFrame;
    mButtonFrames[2] = zRect();

    mEditPane->Show();
    const zString text = mEditPane->Text();
    mEditPane->SetText(text);
}

int32_t TextInputDialog::Run(zString& text, const zString& prompt, uint16_t count)
{
    mEditPane->SetText(text);
    // The backdrop doubles as the mark that the layout exists. While it does, a later Run keeps
    // the first prompt and buttons, and only the field's text is new.
    if (mBackdrop == nullptr) {
        Layout(prompt, kQuestion);
        // 0 becomes 2, 1 stays 1, and 5 is cut to 2 below.
        int32_t buttons = count == 0 ? 2 : count;
        // A third button would have no place on the background: at most "OK" and "Cancel".
        if (buttons > 2) buttons = 2;
        CreateButtons(buttons, kInputButtonPressedRow, kTextInputPictures);
    }

    CenterOnScreen();
    Show();
    EchoBox("", prompt.GetText());
    // -1 stands for no button. Without this reset, a choice left from an earlier run would be
    // returned for Enter.
    mChoice = -1;
    // A key that opened the dialog (a shortcut letter) has its character still waiting: it is not typed into the
    // field.
    DiscardQueuedCharacters();
    WaitForAnswer();

    // Copied before the choice is looked at, so a caller that wants its old text after "Cancel"
    // must pass a copy.
    text = mEditPane->Text();
    // Still -1 means that Enter ended the wait. Waiting tests the flag, so left set it would end
    // the next Run at once.
    if (mChoice == -1) {
        mEditPane->SetEnterPressed(false);
        return 0;
    }
    return mChoice;
}

bool TextInputDialog::Waiting() const
{
    return AlertDialog::Waiting() && !mEditPane->EnterPressed();
}

bool TextInputDialog::UnitNameCharacter(uint8_t character)
{
    // 'z' is 122, so '{' (123) and the codes from 128 up are refused, while digits and capitals
    // pass.
    return character == 8 || (character >= 32 && character <= 122);
}

void TextInputDialog::DescribeForObserver(zDialogInfo& info) const
{
    AlertDialog::DescribeForObserver(info);
    // Set after the base's call, so that the base cannot put its own kind back.
    info.kind = zDialogInfo::kText;
    info.editScreenRect = ScreenRectOf(mEditPane.get());
}
