#include "game/windows/EmailCommentWindow.h"
#include "game/windows/VerbatimText.h"

#include <cstring>
#include <new>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/MakeOrThrow.h"
#include "framework/base/zException.h"
#include "framework/graphics/zFont.h"
#include "framework/graphics/zPicture.h"
#include "framework/ui/DialogObserver.h"
#include "framework/ui/SideArt.h"
#include "framework/ui/SideTheme.h"
#include "framework/ui/zEditPane.h"

namespace {

const SideNameRow kCommentPictures[1] = {{"comment", "gcomment", "rcomment"}};

const zColor kCommentBackColors[3] = {zColor(191, 131, 47), zColor(247, 231, 135), zColor(191, 203, 203)};
const zColor kCommentTextColors[3] = {zColor(43, 71, 43), zColor(83, 0, 0), zColor(43, 59, 59)};

const zRect kFirstButton(206, 134, 295, 155);
const zRect kSecondButton(62, 134, 151, 155);

}  // namespace

EmailCommentWindow::EmailCommentWindow() : AlertDialog(1)
{
    for (int32_t side = 0; side < 3; ++side) {
        mBackColors[side] = kCommentBackColors[side];
        mTextColors[side] = kCommentTextColors[side];
    }
    const uint32_t side = CurrentSideTheme();
    SetForeColor(mTextColors[side]);
    SetBackColor(mBackColors[side]);
    Open();
    {
        zPortFocus focus(this);
        mFont.reset(new (std::nothrow) zFont(verbatimText("Arial"), 9, 0));
    }
    if (mFont == nullptr) ThrowException(exNilPtr);

    mEditPane.reset(new (std::nothrow) zEditPane(this, zRect(kFieldLeft, kFieldTop, kFieldRight, kFieldBottom)));
    if (mEditPane == nullptr) ThrowException(exNilPtr);
    mEditPane->SetForeColor(mTextColors[side]);
    mEditPane->SetBackColor(mBackColors[side]);
    mEditPane->SetFont(*mFont);
    // Several lines; Enter starts a new one.
    mEditPane->CreateControl(false, kTextLimit);
    mEditable = 0;
}

EmailCommentWindow::~EmailCommentWindow() = default;

void EmailCommentWindow::Setup(const zString&, int32_t)
{
    // A window run again lays its background out afresh; the font made at construction stays.
    mBackdrop.reset();
    mBackdrop.reset(CreateSidePicture(this, 0, kCommentPictures));
    mBackdrop->SetFrame(mBackdrop->GetBounds());
    const zPoint size = mBackdrop->GetSize();
    SetContentSize(size.mX, size.mY);
    mButtonFrames[0] = kFirstButton;
    mButtonFrames[1] = kSecondButton;
    mEditPane->Show();
}

void EmailCommentWindow::Draw(const zRect&)
{
    if (mBackdrop != nullptr) mBackdrop->Draw(0);
}

void EmailCommentWindow::Activate()
{
    // A window closed and waiting to be deleted may still be activated in passing: its field takes no caret then
    // (the click that puts the caret in would activate it again, against the next window).
    if (mEditPane != nullptr && mEditable == 1 && IsVisible()) mEditPane->Activate();
    zWindow::Activate();
}

void EmailCommentWindow::Deactivate()
{
    if (mEditPane != nullptr) mEditPane->Deactivate();
    zWindow::Deactivate();
}

int32_t EmailCommentWindow::Run(zString& text, bool editable)
{
    mEditPane->SetText(text);
    mEditable = editable ? 1 : 0;
    int32_t choice = 0;
    if (editable) {
        // The field becomes writable and takes the caret as the window is shown and activated (Activate): a
        // click posted to the field of a hidden window would activate it before it shows.
        if (IsVisible()) mEditPane->Activate();
        choice = AlertDialog::Run(zString(), kQuestion, 2, 0, 0);
    } else {
        mEditPane->Deactivate();
        choice = AlertDialog::Run(zString(), kNotice, 0, 1, 1);
    }
    text = mEditPane->Text();
    return choice;
}

void EmailCommentWindow::DescribeForObserver(zDialogInfo& info) const
{
    AlertDialog::DescribeForObserver(info);
    info.kind = zDialogInfo::kComment;
    if (mEditPane != nullptr) {
        info.text = mEditPane->Text().GetText();
        info.editScreenRect = ScreenRectOf(mEditPane.get());
    }
}

int32_t runEmailComment(char* text, size_t capacity, bool editable)
{
    if (text == nullptr || capacity == 0) return 1;
    // At most what a string holds, up to the first zero: a comment from another player's file may have none.
    char shown[zString::kBufferSize] = {};
    const size_t room = capacity < sizeof shown - 1 ? capacity : sizeof shown - 1;
    const void* end = std::memchr(text, 0, room);
    const size_t length = end != nullptr ? size_t(static_cast<const char*>(end) - text) : room;
    std::memcpy(shown, text, length);
    zString comment;
    comment.AssignText(shown);

    EmailCommentWindow* window = MakeOrThrow<EmailCommentWindow>();
    int32_t choice = 1;
    try {
        choice = window->Run(comment, editable);
    } catch (...) {
        window->Close();
        throw;
    }
    window->Close();
    if (editable) {
        const size_t copied = std::strlen(comment.GetText()) < capacity - 1 ? std::strlen(comment.GetText())
                                                                            : capacity - 1;
        std::memcpy(text, comment.GetText(), copied);
        text[copied] = 0;
    }
    return choice;
}
