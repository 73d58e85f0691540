/*
 * Shows nested wait boxes and takes them down again, newest first. PushWaitMessage constructs a
 * box, whose constructor opens the window, lets Build make its contents, draws it and takes a wait
 * cursor level; PopWaitMessage deletes the box, and the destructor gives that level back. The
 * array, its top index and the count of refused pushes are shared by the two functions.
 */
#include "framework/ui/WaitMessageWindow.h"

#include <new>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/zException.h"
#include "framework/graphics/zFont.h"
#include "framework/graphics/zPicture.h"
#include "framework/graphics/zText.h"
#include "framework/ui/SideArt.h"
#include "framework/ui/SideTheme.h"
#include "framework/ui/WaitCursor.h"

WaitMessageWindow* gWaitMessageStack[kWaitMessageStackSize] = {};
int16_t gWaitMessageTop = -1;
int16_t gWaitMessagesRefused = 0;

namespace {

const SideNameRow kWaitBoxNames[1] = {{"boxal", "boxge", "boxru"}};

// Text and box colours by art side.
const zColor kTextColors[3] = {zColor(191, 131, 47), zColor(247, 231, 135), zColor(191, 203, 203)};
const zColor kBoxColors[3] = {zColor(43, 71, 43), zColor(83, 0, 0), zColor(43, 59, 59)};

}  // namespace

// The window starts with an empty rectangle; Build later gives it the size of its picture.
WaitMessageWindow::WaitMessageWindow(const zString& message) : zWindow(kEmptyRect)
{
    SetModal(zTriState(1));
    SetResizable(zTriState(0), zTriState(0));
    SetPopUp(zTriState(1));
    Open();

    try {
        Build(message);
        // The maker works on without taking messages: draw now rather than at the next paint.
        Redraw(kEmptyRect);
        // Comes last because the catch below does not call EndWaitCursor: a failure in Build or
        // Redraw leaves the depth untouched.
        BeginWaitCursor();
    } catch (...) {
        // A half-made box gives back what it made; the window base goes with the failed construction.
        delete mFont;
        delete mText;
        delete mPicture;
        throw;
    }
}

void WaitMessageWindow::Build(const zString& message)
{
    {
        zPortFocus focus(this);
        mFont = new (std::nothrow) zFont(zString("Arial"), 9, zFont::kBold);
    }
    if (mFont == nullptr) ThrowException(exNilPtr);

    // Indexes both three-entry colour tables directly, so it must be 0, 1 or 2.
    const uint32_t side = CurrentSideTheme();
    mText = new (std::nothrow) zStyledText(this, message);
    if (mText == nullptr) ThrowException(exNilPtr);
    mText->SetFont(mFont);
    mText->SetBackColor(kBoxColors[side]);
    mText->SetForeColor(kTextColors[side]);
    mText->SetFrame(18, 25, 200, 83);
    mText->SetWordWrap(1);

    mPicture = CreateSidePicture(this, 0, kWaitBoxNames);
    const zPoint size = mPicture->GetSize();
    SetContentSize(size.mX, size.mY);
    CenterOnScreen();
    Show();
}

WaitMessageWindow::~WaitMessageWindow()
{
    delete mFont;
    delete mText;
    delete mPicture;
    EndWaitCursor();
}

void WaitMessageWindow::Draw(const zRect&)
{
    // The picture goes first so that the text lies over it. Both pointers are null until Build
    // sets them.
    if (mPicture != nullptr) mPicture->Draw();
    if (mText != nullptr) mText->Draw();
}

void PushWaitMessage(const zString& message)
{
    if (gWaitMessageTop + 1 >= kWaitMessageStackSize) {
        ++gWaitMessagesRefused;
        DebugPrint("Wait message refused: the stack is full\n");
        return;
    }
    ++gWaitMessageTop;
    // Cleared before the constructor can throw: the matching pop then deletes a null pointer,
    // which does nothing.
    gWaitMessageStack[gWaitMessageTop] = nullptr;
    auto* window = new (std::nothrow) WaitMessageWindow(message);
    if (window == nullptr) ThrowException(exNilPtr);
    gWaitMessageStack[gWaitMessageTop] = window;
}

void PopWaitMessage()
{
    // Refusals happen only on a full stack, so the refused pushes are the newest and their pops
    // come first. After 12 pushes the top is 9 and 2 are refused: two pops only count down, the
    // third deletes entry 9.
    if (gWaitMessagesRefused > 0) {
        --gWaitMessagesRefused;
        return;
    }
    if (gWaitMessageTop < 0 || gWaitMessageTop >= kWaitMessageStackSize) return;
    delete gWaitMessageStack[gWaitMessageTop];
    gWaitMessageStack[gWaitMessageTop] = nullptr;
    --gWaitMessageTop;
}
