/*
 * Builds a modal window around one dossier and paints its record as text over a side-specific
 * picture, with the log in a child list. The constructor makes the parts in order, since the
 * picture's size sets the window's and the close button's place sets the drag strip. Drawing sends
 * each label and value through one shared text field and a running line position, so the order of
 * the drawing calls decides where text lands. Ownership of the dossier passes to the window only
 * as the last step of construction.
 */
#include "game/records/DossierWindow.h"

#include <cstring>
#include <memory>
#include <new>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/MakeOrThrow.h"
#include "framework/base/zDateTime.h"
#include "framework/base/zException.h"
#include "framework/graphics/zFont.h"
#include "framework/graphics/zPicture.h"
#include "framework/graphics/zText.h"
#include "framework/ui/PushButton.h"
#include "game/model/GameProgress.h"
#include "game/records/DossierFile.h"
#include "game/records/DossierRecordPane.h"
#include "game/windows/VerbatimText.h"

// The right edge, 398, stops ten pixels short of the scroll bar, which the record pane places by
// its own constant at 408; move the two together.
const zRect DossierWindow::kRecordPaneRect(24, 143, 398, 336);

namespace {

const zColor kAlliedListColor(239, 219, 127);
const zColor kAxisListColor(227, 199, 119);
// Distances from a label's left edge to its value, not window positions.
constexpr int16_t kNameColumn = 50;
constexpr int16_t kPlayColumn = 80;
constexpr int32_t kDragStripHeight = 15;

zString number(int32_t value) { return zString("%d", static_cast<int>(value)); }

}   // namespace

DossierWindow::DossierWindow(DossierFile* dossier, bool ownsDossier)
    : zWindow(kEmptyRect), mDossier(dossier)
{
    // Checked before the side is asked for, which would dereference null.
    if (mDossier == nullptr)
        ThrowException(exNilPtr);
    const bool allied = mDossier->IsAllied();
    SetFramed(zTriState(0));
    SetPopUp(zTriState(1));
    SetWantsMouseDown(zTriState(1));
    SetResizable(zTriState(0), zTriState(0));
    SetModal(zTriState(1));
    Open();

    mBackground.reset(ThrowIfNull(new (std::nothrow) zPicture(this, allied ? "aldoswin" : "gedoswin")));
    const zPoint size = mBackground->GetSize();
    SetContentSize(size.mX, size.mY);
    mBackground->SetFrame(zRect(0, 0, size.mX, size.mY));

    // The list's scroll bar takes the art of the dossier's side.
    const uint32_t previousTheme = sideTheme;
    // The theme is shared state borrowed for making and opening the list; both the normal path and
    // the handler put the old value back.
    sideTheme = allied ? 0 : 1;
    try {
        mRecordPane.reset(ThrowIfNull(new (std::nothrow) DossierRecordPane(mDossier, this, kRecordPaneRect)));
        mRecordPane->Open();
        mRecordPane->SetForeColor(allied ? kAlliedListColor : kAxisListColor);
    } catch (...) {
        sideTheme = previousTheme;
        throw;
    }
    sideTheme = previousTheme;
    mRecordPane->Show();

    mCloseButton.reset(CreateCloseButton(this, allied));
    mCloseButton->SetClickHandler(this, &DossierWindow::CloseClicked);
    mCloseButton->MoveTo(4, 3);
    const zRect closeFrame = mCloseButton->GetFrameInParent();
    // Starts at the close button's right edge, so a press on the button is not taken for a drag.
    // The button must already be in place.
    SetDragRegion(zRect(closeFrame.mRight, 0, size.mX, kDragStripHeight));

    {
        zPortFocus focus(this);
        mTextFont.reset(ThrowIfNull(new (std::nothrow) zFont(verbatimText("Arial"), 10, 0)));
    }
    mTextField.reset(ThrowIfNull(new (std::nothrow) zStyledText(DrawingPort(), zString())));
    mTextField->SetFont(mTextFont.get());
    mTextField->SetForeColor(kBlack);
    mTextField->SetOpaque(0);
    mTextField->SetWordWrap(1);

    CenterOnScreen();
    Show();
    // Taken only by a whole window: one that could not be built leaves the dossier with its caller.
    if (ownsDossier)
        mOwnedDossier.reset(mDossier);
}

// Defined here because unique_ptr needs the complete types to delete its parts, and the header
// only forward-declares them.
DossierWindow::~DossierWindow() = default;

PushButton* DossierWindow::CreateCloseButton(zWindow* window, bool allied)
{
    PushButton* button = PushButton::Create(window, zRect(0, 0, 1, 1), allied ? "doscld" : "gedoscld",
                                            allied ? "dosclu" : "gedosclu");
    return ThrowIfNull(button);
}

void DossierWindow::CloseClicked(zPaneByteEvent*) { Close(); }

zString DossierWindow::FormatDutyTime(int32_t dutyTimeMs)
{
    zDateTime duration;
    // Clamped before the cast: -1 would otherwise become 4294967295, a duration of over 49 days.
    duration.SetFromDuration(static_cast<uint32_t>(dutyTimeMs < 0 ? 0 : dutyTimeMs));
    char days[16], hours[16], minutes[16], seconds[16];
    // Each number has its own buffer because all four texts are used in one call. One day, 2
    // hours, 3 minutes and 4 seconds gives "   001 : 02 : 03 : 04".
    return zString("   %s : %s : %s : %s", ZeroPadNumber(days, duration.mDay, 3), ZeroPadNumber(hours, duration.mHour, 2),
                   ZeroPadNumber(minutes, duration.mMinute, 2), ZeroPadNumber(seconds, duration.mSecond, 2));
}

void DossierWindow::DrawField(const zString& text, const zRect& frame)
{
    mTextField->SetFrame(frame);
    mTextField->SetTextAndDraw(text);
    mDrawn.push_back({text.GetText(), frame});
}

void DossierWindow::DrawColumnText(const zString& label, const zString& value, const zPoint& position,
                                   int16_t columnOffset)
{
    // Shifting by the difference keeps the line's width and height: from left 75 to 30 is an
    // offset of -45. As 0 means "keep", a line cannot be sent to coordinate 0 this way.
    if (position.mX != 0)
        mLine.Offset(position.mX - mLine.mLeft, 0);
    if (position.mY != 0)
        mLine.Offset(0, position.mY - mLine.mTop);
    if (columnOffset != 0)
        mColumnOffset = columnOffset;
    if (label.GetLength() != 0)
        DrawField(label, mLine);
    if (value.GetLength() != 0) {
        // A copy is shifted, so the next label still starts at the line's own left edge.
        zRect valueLine = mLine;
        valueLine.Offset(mColumnOffset, 0);
        DrawField(value, valueLine);
    }
    // Moves on even when both texts were empty, so such a call leaves a blank line.
    mLine.Offset(0, kLineStep);
}

void DossierWindow::Draw(const zRect&)
{
    mDrawn.clear();
    if (mBackground != nullptr)
        mBackground->Draw();
    // The window is opened before its text field is made, so a draw in between can show no text.
    if (mTextField == nullptr)
        return;
    const DossierFile& d = *mDossier;
    // Spaces the three columns: a width of 450 gives 150, so the play blocks start at 30, 165 and
    // 300.
    const int32_t third = static_cast<int32_t>(static_cast<uint32_t>(GetFrame().Width()) / 3);
    const zString none;
    const zPoint next(0, 0);
    // Sets both coordinates and the offset, because the previous draw left the line under the
    // remote losses with an offset of 80. The name lands at x 125, and the next line at y 52.
    DrawColumnText(verbatimText("General:"), d.GetName(), zPoint(75, 40), kNameColumn);
    DrawColumnText(verbatimText("Created:"), d.GetCreated(), next, 0);
    DrawColumnText(verbatimText("Time on Active Duty:"), none, zPoint(2 * third, 40), 0);
    // With no label, only the value is drawn, one line below its heading and still 50 to the
    // right.
    DrawColumnText(none, FormatDutyTime(d.GetValue(DossierFile::kDutyTimeMs)), next, 0);

    // The offset of 80 set here also serves the scenario and remote blocks, which pass 0.
    DrawColumnText(verbatimText("Campaign Play:"), none, zPoint(30, 70), kPlayColumn);
    DrawColumnText(verbatimText("   Decisive Wins:"), number(d.GetValue(DossierFile::kCampaignMajorWins)), next, 0);
    DrawColumnText(verbatimText("   Marginal Wins:"), number(d.GetValue(DossierFile::kCampaignMarginalWins)), next, 0);
    DrawColumnText(verbatimText("   Losses:"), number(d.GetValue(DossierFile::kCampaignLosses)), next, 0);

    // The campaign block's four lines left the line at y 118; giving 70 again starts this column
    // level with it.
    DrawColumnText(verbatimText("Scenario Play:"), none, zPoint(third + 15, 70), 0);
    DrawColumnText(verbatimText("   Wins:"), number(d.GetValue(DossierFile::kScenarioWins)), next, 0);
    DrawColumnText(verbatimText("   Losses:"), number(d.GetValue(DossierFile::kScenarioLosses)), next, 0);

    DrawColumnText(verbatimText("Remote Play:"), none, zPoint(2 * third, 70), 0);
    DrawColumnText(verbatimText("   Wins:"), number(d.GetValue(DossierFile::kRemoteWins)), next, 0);
    DrawColumnText(verbatimText("   Losses:"), number(d.GetValue(DossierFile::kRemoteLosses)), next, 0);
}

void showDossierWindow(DossierFile* dossier, bool ownsDossier)
{
    if (dossier == nullptr)
        return;
    // Ours until the window is whole and has taken it.
    std::unique_ptr<DossierFile> owned(ownsDossier ? dossier : nullptr);
    MakeOrThrow<DossierWindow>(dossier, ownsDossier);
    // The window now owns the dossier if it was handed over, so letting go here prevents a second
    // delete. Had the making thrown, this line would be skipped and the dossier deleted on the way
    // out.
    static_cast<void>(owned.release());
}
