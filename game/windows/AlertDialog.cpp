#include "game/windows/AlertDialog.h"
#include "game/windows/VerbatimText.h"

#include <new>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/MakeOrThrow.h"
#include "framework/base/zException.h"
#include "framework/graphics/zFont.h"
#include "framework/graphics/zPicture.h"
#include "framework/graphics/zText.h"
#include "framework/ui/ButtonKeyTable.h"
#include "framework/ui/DialogObserver.h"
#include "framework/ui/MessageBoxes.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/SideArt.h"
#include "framework/ui/SideTheme.h"
#include "framework/ui/zApplication.h"

namespace {

// Rows of the alert's pictures by art side: background, button pressed, button released, then the kind pictures.
const SideNameRow kAlertPictures[6] = {
    {"alert", "galert", "ralert"},       {"alertdn", "galertdn", "ralertdn"}, {"alertup", "galertup", "ralertup"},
    {"alert1", "alert1", "alert1"},      {"alert2", "alert2", "alert2"},      {"alert3", "alert3", "alert3"},
};
constexpr int32_t kBackdropRow = 0;
constexpr int32_t kButtonPressedRow = 1;
constexpr int32_t kKindPictureRow = 3;

const zRect kTextFrame(153, 37, 348, 131);
const zRect kPictureArea(26, 25, 132, 145);

const zColor kTextColors[3] = {zColor(191, 131, 47), zColor(247, 231, 135), zColor(191, 203, 203)};
const zColor kFillColors[3] = {zColor(43, 71, 43), zColor(83, 0, 0), zColor(43, 59, 59)};

bool IsEmptyRect(const zRect& r)
{
    return r.mLeft == 0 && r.mTop == 0 && r.mRight == 0 && r.mBottom == 0;
}

}  // namespace

AlertDialog::AlertDialog(uint8_t deferOpen) : zWindow(kEmptyRect)
{
    mLabels[0] = verbatimText("OK");
    mLabels[1] = verbatimText("Cancel");
    mLabels[2] = verbatimText("Cancel");
    for (int32_t side = 0; side < 3; ++side) {
        mTextColors[side] = kTextColors[side];
        mFillColors[side] = kFillColors[side];
    }
    SetModal(zTriState(1));
    SetResizable(zTriState(0), zTriState(0));
    SetPopUp(zTriState(1));
    SetWantsKeys(zTriState(1));
    mKeyTable.reset(ButtonKeyTable::Create(kMaxButtons));
    mLetterKeys = 1;
    if (deferOpen == 0) Open();
}

AlertDialog::~AlertDialog() = default;

void AlertDialog::ReleaseLayout()
{
    mFont.reset();
    mTextPane.reset();
    mBackdrop.reset();
    mKindPicture.reset();
}

void AlertDialog::Draw(const zRect&)
{
    if (mBackdrop != nullptr) mBackdrop->Draw();
    if (mKindPicture != nullptr) mKindPicture->Draw();
    if (mTextPane != nullptr) mTextPane->Draw();
}

bool AlertDialog::KeyDown(uint32_t key)
{
    if (mKeyTable != nullptr && mKeyTable->HandleKey(key, mLetterKeys != 0)) {
        const PushButton* chosen = mKeyTable->Chosen();
        mChoice = chosen == mButtons[0].get() ? 0 : chosen == mButtons[1].get() ? 1 : 2;
    }
    return false;
}

void AlertDialog::Setup(const zString& text, int32_t kind)
{
    // A dialog run again is laid out afresh: what the earlier run made goes first.
    ReleaseLayout();
    const uint32_t side = CurrentSideTheme();

    mBackdrop.reset(CreateSidePicture(this, kBackdropRow, kAlertPictures));
    mBackdrop->SetFrame(mBackdrop->GetBounds());
    const zPoint size = mBackdrop->GetSize();
    SetContentSize(size.mX - 1, size.mY - 1);

    {
        zPortFocus focus(this);
        mFont.reset(new (std::nothrow) zFont(verbatimText("Arial"), 9, zFont::kBold));
    }
    if (mFont == nullptr) ThrowException(exNilPtr);

    mTextPane.reset(new (std::nothrow) zStyledText(DrawingPort(), zString()));
    if (mTextPane == nullptr) ThrowException(exNilPtr);
    mTextPane->SetFont(mFont.get());
    mTextPane->SetBackColor(mFillColors[side]);
    mTextPane->SetForeColor(mTextColors[side]);
    mTextPane->SetFrame(kTextFrame);
    mTextPane->Assign(text);
    mTextPane->SetWordWrap(1);

    // Only the three kinds have a picture; anything else shows the notice's.
    const int32_t shownKind = kind >= kNotice && kind <= kThirdKind ? kind : kNotice;
    mKindPicture.reset(CreateSidePicture(this, kKindPictureRow + shownKind, kAlertPictures));
    zRect pictureFrame = mKindPicture->GetBounds();
    pictureFrame.CenterOn(kPictureArea);
    mKindPicture->SetFrame(pictureFrame);
}

void AlertDialog::SetButtonLabels(const zString& first, const zString& second, const zString& third)
{
    mLabels[0] = first;
    mLabels[1] = second;
    mLabels[2] = third;
}

void AlertDialog::CreateButtons(int32_t count, int32_t pressedRow, const char* const (*table)[3])
{
    for (std::unique_ptr<PushButton>& button : mButtons) button.reset();
    for (int32_t i = 0; i < count && i < kMaxButtons; ++i) {
        int32_t row = pressedRow;
        PushButton* button = CreateSidePictureButton(this, mButtonFrames[i], row, table);
        mButtons[i].reset(button);
        button->SetClickHandler(this, &AlertDialog::ButtonClicked);
        button->SetLabel(mLabels[i], kEmptyRect);
        button->SetUserValue(i);
    }
}

int32_t AlertDialog::Run(const zString& text, int32_t kind, uint8_t count, uint8_t keys, uint8_t letters)
{
    mLetterKeys = letters;
    Setup(text, kind);

    if (IsEmptyRect(mButtonFrames[0])) {
        // From the bottom right towards the left, a gap between neighbours.
        const zRect& frame = FrameRect();
        int32_t right = int32_t(frame.Width()) - kButtonRightInset;
        const int32_t bottom = int32_t(frame.Height()) - kButtonBottomInset;
        for (zRect& buttonFrame : mButtonFrames) {
            buttonFrame.Set(right - kButtonWidth, bottom - kButtonHeight, right, bottom);
            right -= kButtonWidth + kButtonGap;
        }
    }

    int32_t buttons = count;
    if (buttons == 0) buttons = kind == kQuestion ? 2 : 1;
    if (buttons > kMaxButtons) buttons = kMaxButtons;
    CreateButtons(buttons, kButtonPressedRow, kAlertPictures);

    // A fresh table: a choice made in an earlier run must not answer this one.
    mKeyTable.reset();
    mKeyTable.reset(ButtonKeyTable::Create(kMaxButtons));
    for (int32_t i = 0; i < buttons; ++i) mKeyTable->Add(mButtons[i].get());
    if (keys != 0) {
        mKeyTable->SetDefault(mButtons[0].get());
        if (buttons > 1) mKeyTable->SetCancel(mButtons[buttons - 1].get());
    }

    CenterOnScreen();
    Show();
    EchoBox("", text.GetText());
    mChoice = -1;
    WaitForAnswer();
    return mChoice;
}

void AlertDialog::ButtonClicked(zPaneByteEvent* event)
{
    if (event != nullptr) mChoice = event->userValue;
}

void AlertDialog::DescribeForObserver(zDialogInfo& info) const
{
    info.kind = zDialogInfo::kAlert;
    if (mTextPane != nullptr) info.text = mTextPane->GetText();
    for (const std::unique_ptr<PushButton>& button : mButtons) {
        if (button == nullptr) continue;
        zString label;
        button->GetLabelText(label);
        info.buttons.push_back({label.GetText(), ScreenRectOf(button.get())});
    }
}

bool AlertDialog::Waiting() const
{
    if (mChoice != -1) return false;
    return !(IsClosable() && gTheApplication != nullptr &&
             gTheApplication->GetRunState() == zApplication::kRunStateQuitting);
}

void AlertDialog::WaitForAnswer()
{
    if (GetDialogObserver() != nullptr) {
        zDialogInfo info;
        info.window = this;
        DescribeForObserver(info);
        NotifyDialogShown(info);
    }
    while (Waiting()) ProcessEvent();
}

void AlertDialog::ShowMessage(const zString& text, int32_t kind)
{
    const std::unique_ptr<AlertDialog> dialog(MakeOrThrow<AlertDialog>());
    try {
        dialog->SetButtonLabels(verbatimText("Ok"), verbatimText("Cancel"), verbatimText("Cancel"));
        dialog->Run(text, kind, 1, 1, 1);
    } catch (...) {
        dialog->Hide();
        throw;
    }
    dialog->Hide();
}

bool AlertDialog::AskQuestion(const zString& text, int32_t kind, const zString& first, const zString& second)
{
    const std::unique_ptr<AlertDialog> dialog(MakeOrThrow<AlertDialog>());
    int32_t answer = -1;
    try {
        dialog->SetButtonLabels(first.IsEmpty() ? verbatimText("OK") : first, second.IsEmpty() ? verbatimText("Cancel") : second,
                                verbatimText("Cancel"));
        answer = dialog->Run(text, kind, 2, 1, 1);
    } catch (...) {
        dialog->Hide();
        throw;
    }
    dialog->Hide();
    return answer == 0;
}
