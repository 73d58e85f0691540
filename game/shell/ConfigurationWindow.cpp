/*
 * Draws a fixed column of text lines over a background picture and keeps four clock values in it
 * running. The constructor makes the pictures, buttons, font and text object, and derives the two
 * text columns from the button positions. Draw runs for a whole draw and for a refresh alike;
 * mRefreshing, which Idle sets around Redraw, decides what reaches the screen. The frame of mText
 * is the listing's cursor: DrawLine and DrawClockLine each move it down one line, so their calls
 * must keep their order, and a refresh has to pass through the lines it does not paint.
 */
#include "game/shell/ConfigurationWindow.h"

#include <cstdio>
#include <memory>
#include <new>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/MakeOrThrow.h"
#include "framework/base/Milliseconds.h"
#include "framework/base/zDateTime.h"
#include "framework/base/zException.h"
#include "framework/base/zString.h"
#include "framework/graphics/zFont.h"
#include "framework/graphics/zPicture.h"
#include "framework/graphics/zText.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/SideArt.h"
#include "framework/ui/zNativePane.h"
#include "game/model/GameProgress.h"
#include "game/records/DossierFile.h"
#include "game/records/DossierSlots.h"
#include "game/shell/ApplicationName.h"
#include "game/shell/PlayerRecords.h"
#include "game/shell/ShellHooks.h"
#include "game/windows/AlertDialog.h"
#include "game/windows/TextInputDialog.h"
#include "game/windows/VerbatimText.h"

namespace {

const SideNameRow kBackgroundArt[1] = {{"alsys", "gesys", "rusys"}};
// Pressed, then released: the same on every side.
const SideNameRow kButtonArt[2] = {{"aforcedn", "aforcedn", "aforcedn"}, {"aforceup", "aforceup", "aforceup"}};
constexpr char kClockPatch[] = "syspatch";

constexpr char kResetQuestion[] = "Really reset? This will reset all clocks, counters, and commanding officer.";
// Who commands while Ctrl and Shift are held as the officer's line is drawn.
constexpr char kHiddenGeneral[] = "Bartholomew \"Old Bluster\" Fogbottom";
constexpr uint8_t kHiddenNameModifiers = 3;   // Ctrl 2 | Shift 1

}  // namespace

char* formatClockField(char* buffer, int16_t number, int16_t digits)
{
    return ZeroPadNumber(buffer, number, digits);
}

std::string clockText(uint32_t duration)
{
    // A duration of one day, two hours, three minutes and four seconds comes out as "001 : 02 : 03
    // : 04".
    zDateTime split(0, 0, 0, 0, 0, 0, 0);
    split.SetFromDuration(duration);
    // Each field needs a buffer of its own, because formatClockField answers a pointer into the
    // buffer and all four texts must still stand when snprintf reads them.
    char days[16], hours[16], minutes[16], seconds[16];
    char text[64];
    std::snprintf(text, sizeof text, "%s : %s : %s : %s", formatClockField(days, split.mDay, 3),
                  formatClockField(hours, split.mHour, 2), formatClockField(minutes, split.mMinute, 2),
                  formatClockField(seconds, split.mSecond, 2));
    return text;
}

ConfigurationWindow::ConfigurationWindow() : zWindow(kEmptyRect)
{
    SetFramed(zTriState(0));
    SetPopUp(zTriState(1));
    SetModal(zTriState(1));
    SetResizable(zTriState(0), zTriState(0));
    SetForeColor(kWhite);
    try {
        Open();
        SetWantsTicks(zTriState(1));
        mBackground.reset(CreateSidePicture(this, 0, kBackgroundArt));
        mBackground->SetFrame(mBackground->GetBounds());
        mClockPatch.reset(ThrowIfNull(new (std::nothrow) zPicture(this, kClockPatch)));
        // The background's own size sets the window's content size, the width of the drag strip
        // and the button columns, so it has to be loaded before any of them.
        const zPoint size = mBackground->GetSize();
        SetContentSize(size.mX, size.mY);
        SetDragRegion(zRect(0, 0, size.mX, kDragHeight));

        int32_t row = 0;
        mOkButton.reset(CreateSidePictureButton(this, zRect(0, 0, 1, 1), row, kButtonArt));
        mOkButton->SetLabel(verbatimText("Ok"), kEmptyRect);
        mOkButton->SetClickHandler(this, &ConfigurationWindow::Dismiss);
        // Set back to 0 so that the second button starts from the same rows of kButtonArt,
        // whatever the first call did to the variable.
        row = 0;
        mResetButton.reset(CreateSidePictureButton(this, zRect(0, 0, 1, 1), row, kButtonArt));
        mResetButton->SetLabel(verbatimText("Reset"), kEmptyRect);
        mResetButton->SetClickHandler(this, &ConfigurationWindow::ResetRecords);

        // The buttons stand centred on the first and the third quarter of the width; the listing starts over
        // "Reset" and its values line up with "Ok".
        const int32_t half = size.mX / 2;
        // Measured on one button only: both are made from the same art, so half the width of "Ok"
        // centres "Reset" too.
        const int32_t buttonHalf = int32_t(mOkButton->FrameRect().Width()) / 2;
        // With a width of 400 and buttons 80 wide, half is 200 and buttonHalf 40: "Reset" starts
        // at 200 - 100 - 40 = 60 and "Ok" at 200 + 100 - 40 = 260, which gives mListingX 60 and
        // mValueOffset 200.
        mResetButton->MoveTo(half - half / 2 - buttonHalf, kButtonTop);
        mOkButton->MoveTo(half + half / 2 - buttonHalf, kButtonTop);
        mListingX = mResetButton->FrameRect().mLeft;
        mValueOffset = mOkButton->FrameRect().mLeft - mResetButton->FrameRect().mLeft;

        {
            // The font is made while this window's port has the focus; the block gives the focus
            // back before the text object is made.
            zPortFocus focus(this);
            mFont.reset(ThrowIfNull(new (std::nothrow) zFont(verbatimText("Arial"), 10, 0)));
        }
        mText.reset(ThrowIfNull(new (std::nothrow) zStyledText(DrawingPort(), zString())));
        mText->SetFont(mFont.get());
        mText->SetForeColor(kBlack);
        // Text is drawn without a ground of its own, so the background shows between the letters.
        // For the same reason a new clock value does not cover the old one, and DrawClockLine has
        // to lay the patch first.
        mText->SetOpaque(0);
        mText->SetWordWrap(1);
        mText->SetFrame(zRect(0, 0, size.mX, size.mY));
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the parts made so
        // far are released here, in the same order as there.
        ReleaseParts();
        throw;
    }
    // Due at once: the first Idle after the millisecond clock has moved on refreshes the clocks.
    mNextRefresh = GetMilliseconds();
    CenterOnScreen();
    Show();
}

ConfigurationWindow::~ConfigurationWindow()
{
    ReleaseParts();
}

void ConfigurationWindow::ReleaseParts()
{
    // The text goes before the font, since it was given a plain pointer to the font in the
    // constructor.
    mOkButton.reset();
    mResetButton.reset();
    mBackground.reset();
    mClockPatch.reset();
    mText.reset();
    mFont.reset();
}

// Draws one text and records it in the list of the current pass, mRefreshed or mDrawn. It leaves
// the frame of mText at the given frame, so a caller that writes in the value column must set the
// line's frame again afterwards.
void ConfigurationWindow::Write(const char* text, const zRect& frame)
{
    mText->SetFrame(frame);
    mText->AssignText(text);
    mText->Draw();
    (mRefreshing != 0 ? mRefreshed : mDrawn).push_back({text, frame});
}

void ConfigurationWindow::DrawLine(const char* label, const char* value, bool first)
{
    if (mText == nullptr) return;
    // The frame still holds the previous line. The first line goes to the top at 60 and each later
    // one 12 lower, so the twelfth line, "Overall", lies at 60 + 11 * 12 = 192.
    zRect line = mText->GetFrame();
    if (first) line.MoveTo(mListingX, kFirstLineTop);
    else line.Offset(0, kLineHeight);
    mText->SetFrame(line);
    // In a refresh only the cursor moves; the label and value stay on the screen from the last
    // whole draw.
    if (label != nullptr && label[0] != 0 && mRefreshing == 0) Write(label, line);
    if (value != nullptr && value[0] != 0) {
        zRect valueFrame = line;
        valueFrame.Offset(mValueOffset, 0);
        if (mRefreshing == 0) Write(value, valueFrame);
        // Back to the label column, because Write moved the frame to the value. Without this the
        // next line would start from the value column and the listing would drift to the right.
        mText->SetFrame(line);
    }
}

void ConfigurationWindow::DrawClockLine(const char* label, uint32_t duration)
{
    if (mText == nullptr) return;
    zRect line = mText->GetFrame();
    line.Offset(0, kLineHeight);
    mText->SetFrame(line);
    if (mRefreshing == 0) Write(label, line);
    zRect valueFrame = line;
    valueFrame.Offset(mValueOffset, 0);
    // The patch wipes out the previous digits and must be drawn before the value. It is drawn in a
    // whole draw too, so a clock looks the same before and after its first refresh.
    if (mClockPatch != nullptr) {
        mClockPatch->MoveTo(valueFrame.mLeft - kPatchShift, valueFrame.mTop);
        mClockPatch->Draw();
        mPatches.push_back(mClockPatch->GetRect());
    }
    // Written in both kinds of pass, unlike the label above.
    Write(clockText(duration).c_str(), valueFrame);
    mText->SetFrame(line);
}

// Walks the whole listing from top to bottom in either pass. Lines may be added or taken out
// freely, as positions follow from the calls, but the one that passes true for first must stay at
// the head.
void ConfigurationWindow::Draw(const zRect&)
{
    (mRefreshing != 0 ? mRefreshed : mDrawn).clear();
    mPatches.clear();
    if (mRefreshing == 0 && mBackground != nullptr) mBackground->Draw();
    if (mText == nullptr) return;
    // Read once, so that the sortie, campaign and scenario clocks are all taken at the same
    // moment.
    const uint32_t now = GetMilliseconds();
    char text[zString::kBufferSize + 32];

    DrawLine(zString("%s Configuration:", gApplicationName).GetText(), "", true);
    DrawLine("   Version", gVersionText, false);
    DrawLine("", "", false);
    DrawLine("Commanding Officer:", "", false);
    uint8_t modifiers = 0, character = 0;
    ReadKeyboardModifiers(modifiers, character);
    // The four low modifier bits must equal 3 exactly: Ctrl and Shift with another of these keys
    // held shows the player's name. Bits above them are ignored.
    const bool hidden = (modifiers & 0x0F) == kHiddenNameModifiers;
    std::snprintf(text, sizeof text, "    General %s", hidden ? kHiddenGeneral : gPlayerName.GetText());
    DrawLine(text, "", false);
    DrawLine("", "", false);
    DrawLine("Active Dossiers:", "", false);
    DrawLine("   Allied:", assignedDossierCaption(true).c_str(), false);
    DrawLine("   Axis:", assignedDossierCaption(false).c_str(), false);
    DrawLine("", "", false);

    const bool mainShown = MainWindowVisible();
    DrawLine("Mission Clock:", "", false);
    DrawClockLine("   Overall:", overallPlayTime());
    // Unsigned subtraction stays right when the millisecond counter wraps between the start and
    // now.
    DrawClockLine("   Current Sortie:", now - gSessionStartTime);
    // Without a visible main window, or outside a campaign, the start time belongs to no running
    // campaign, so the clock shows zero.
    DrawClockLine("   Current Campaign:", mainShown && isCampaignGame() ? now - campaignStartTime : 0);
    DrawClockLine("   Current Scenario:", mainShown ? now - scenarioStartTime : 0);
    DrawLine("", "", false);

    // Every call overwrites the shared text buffer. That works because DrawLine draws the value,
    // and Write copies it into its list, before the next call.
    const auto count = [&text](uint32_t value) {
        std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(value));
        return text;
    };
    DrawLine("Campaign Log:", "", false);
    DrawLine("   Decisive Wins:", count(gCampaignDecisiveWins), false);
    DrawLine("   Marginal Wins:", count(gCampaignMarginalWins), false);
    DrawLine("   Losses:", count(gCampaignLosses), false);
    DrawLine("", "", false);
    DrawLine("Scenario Log:", "", false);
    DrawLine("   Wins:", count(gScenarioWins), false);
    DrawLine("   Losses:", count(gScenarioLosses), false);
}

void ConfigurationWindow::Idle()
{
    const uint32_t now = GetMilliseconds();
    // The signed difference keeps the comparison right across the wrap of the counter; a plain now
    // <= mNextRefresh would go wrong there.
    if (int32_t(now - mNextRefresh) <= 0) return;
    // Counted from now and not from the missed time, so a late tick is followed by one refresh and
    // not by a burst of them.
    mNextRefresh = now + kRefreshMs;
    mRefreshing = 1;
    ++mRefreshCount;
    // The flag is cleared right after this call, so the drawing has to happen inside it; a draw
    // put off until later would run as a whole draw.
    Redraw(kEmptyRect);
    mRefreshing = 0;
}

void ConfigurationWindow::Dismiss(zPaneByteEvent*)
{
    Close();
}

void ConfigurationWindow::ResetRecords(zPaneByteEvent*)
{
    if (!AlertDialog::AskQuestion(verbatimText(kResetQuestion), AlertDialog::kNotice, kEmptyString, kEmptyString)) return;
    restartServiceRecord();
    // The pointer owns the dialog while Run may still throw. The loop asks again after an empty
    // answer, and does not ask at all if the name is already set.
    std::unique_ptr<TextInputDialog> prompt(MakeOrThrow<TextInputDialog>(nullptr, kPlayerNameLimit));
    while (gPlayerName.IsEmpty()) prompt->Run(gPlayerName, verbatimText(kPlayerNamePrompt), 1);
    // Closed, the window deletes itself.
    prompt->Close();
    prompt.release();
    // The new name and the zeroed counters show at once.
    InvalidateRect(kEmptyRect);
}

ConfigurationWindow* openConfigurationWindow()
{
    // The caller gets a plain pointer, which the "conf" hook below drops: the window is not kept
    // by whoever opens it.
    return MakeOrThrow<ConfigurationWindow>();
}

std::string assignedDossierCaption(bool allied)
{
    // A remote general (the e-mail opponent's) is named as a local one is.
    const DossierFile* dossier = allied ? gAlliedDossier : gAxisDossier;
    return dossier != nullptr ? dossier->GetName().GetText() : "None";
}

void installConfigurationWindow()
{
    shellHooks().openConfiguration = [] { openConfigurationWindow(); };
}
