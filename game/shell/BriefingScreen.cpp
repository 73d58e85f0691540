/*
 * Fills a text panel from the queued briefing files and plays the queued narrations in turn. The
 * constructor loads the texts and the first narration, Show starts playing, and Tick moves on when
 * a narration has stopped. The texts are taken during construction, so the text queue and the date
 * line must be filled before the screen is made. The place in the sound queue is kept in the
 * global narrationIndex.
 */
#include "game/shell/BriefingScreen.h"

#include <string>
#include <vector>

#include "framework/base/MakeOrThrow.h"
#include "framework/base/zColor.h"
#include "framework/base/zFile.h"
#include "framework/base/zFileSpec.h"
#include "framework/graphics/MidiMusic.h"
#include "framework/graphics/WaveSound.h"
#include "framework/graphics/zFont.h"
#include "framework/graphics/zPort.h"
#include "framework/graphics/zText.h"
#include "game/model/BriefingFile.h"
#include "game/shell/ApplicationName.h"
#include "game/shell/BriefingQueues.h"
#include "game/shell/ErrorBox.h"
#include "game/shell/ScreenArt.h"

int16_t narrationIndex = -1;
uint8_t narrationsFinished = 0;

namespace {

const zColor kTextColor(191, 183, 75);
const zColor kPanelColor(59, 0, 0);
const zRect kPanelFrame(139, 105, 509, 344);
constexpr int16_t kFontSize = 10;
// The first line of a briefing stands in by five blanks.
const char* const kIndent = "     ";

zString Numbered(const char* format, uint16_t id)
{
    // Id 42 becomes "0042", which gives "BDB0042.BRF" and "Quor0042".
    char digits[16] = {};
    return zString(format, ZeroPadNumber(digits, int16_t(id), 4));
}

}  // namespace

zString BriefingFileName(uint16_t id)
{
    return Numbered("BDB%s.BRF", id);
}

zString NarrationName(uint16_t id)
{
    return Numbered("Quor%s", id);
}

BriefingScreen::BriefingScreen() : PresentationScreen(false)
{
    mFile.reset(MakeOrThrow<zFile>());
    // These globals outlive the screen, so values left by an earlier briefing have to be reset
    // before the first narration is loaded.
    narrationsFinished = 0;
    narrationIndex = -1;
    Open();
    mFile->SetReporting(false);
    mFile->GetFileSpec().SetReporting(false);
    mCloseMode = 2;
    mOpenMode = 0;
    SetWantsTicks(zTriState(1));
    {
        zPortFocus focus(this);
        mFont.reset(MakeOrThrow<zFont>(zString("Arial"), kFontSize, 0));
        mTextPanel.reset(MakeOrThrow<zTextShape>(this));
        mTextPanel->SetFont(mFont.get());
        mTextPanel->SetForeColor(kTextColor);
        mTextPanel->SetBackColor(kPanelColor);
        mTextPanel->SetOpaque(1);
        mTextPanel->SetWordWrap(1);
        mTextPanel->SetFrame(kPanelFrame);
    }
    LoadBackground("almap");
    // Must follow the making of the panel: without one the room is 0 and AppendPiece drops what it
    // gets.
    LoadTexts();
    LoadNextNarration();
    mScreenTimer.Stop();
}

BriefingScreen::~BriefingScreen()
{
    if (gMidiPlayer != nullptr) {
        gMidiPlayer->SetSuspended(0);
        gMidiPlayer->Play();
    }
    campaignDateText.Clear();
    briefingTextQueue.Clear();
    briefingSoundQueue.Clear();
    narrationIndex = -1;
    DeleteParts();
}

// Resetting an empty pointer does nothing, so the destructor may call this again after
// ReleaseResources.
void BriefingScreen::DeleteParts()
{
    mTextPanel.reset();
    mNarration.reset();
}

void BriefingScreen::AppendPiece(const zString& piece)
{
    // A full panel takes no more pieces.
    if (mTextPanel != nullptr) mTextPanel->AppendPiece(piece);
}

void BriefingScreen::LoadTexts()
{
    if (!campaignDateText.IsEmpty()) {
        zString date;
        date.AssignText((std::string(campaignDateText.GetText()) + "\r").c_str());
        AppendPiece(date);
        campaignDateText.Clear();
    }
    for (int16_t i = 0; i <= briefingTextQueue.index && i < BriefingQueue::kCapacity; ++i) {
        mFile->SetName(BriefingFileName(briefingTextQueue.ids[i]), true);
        mFile->SetFileSpec(BriefingFolder());
        // With 250 pieces in the panel the room is 5 and 6 lines are asked for; if 6 arrive, the
        // sixth is dropped and the file counts as cut.
        const size_t room =
            mTextPanel != nullptr ? size_t(kMaxPieces - mTextPanel->GetPieceCount()) : size_t(0);
        // One line more than fits tells whether the file goes on past the panel's end.
        std::vector<std::string> lines;
        const int32_t error = ReadBriefingFile(*mFile, room + 1, lines);
        const bool cut = lines.size() > room;
        if (cut) lines.resize(room);
        for (size_t n = 0; n < lines.size(); ++n) {
            std::string piece = n == 0 ? kIndent + lines[n] : lines[n];
            piece += ' ';
            // Only the last line of a file that was read whole ends the paragraph; a cut or failed
            // file gets no '\r'.
            if (n + 1 == lines.size() && error == kErr_None && !cut) piece += '\r';
            zString text;
            // A piece keeps at most 255 characters, the indent and the added blank included.
            text.AssignText(piece.substr(0, 255).c_str());
            AppendPiece(text);
        }
        // Lines read before the failure are already in the panel, and the loop goes on with the
        // next id.
        if (error != kErr_None) {
            ShowErrorBox(zString("%s Error", gApplicationName),
                         zString("Error loading brief file: (%s) (%d)", mFile->GetName().GetText(), int(error)));
        }
    }
    briefingTextQueue.Clear();
}

void BriefingScreen::LoadNextNarration()
{
    // Both indices name the last entry taken or stored, so an empty queue (-1 against -1) returns
    // here and leaves mNarration null.
    if (narrationIndex >= briefingSoundQueue.index || narrationIndex + 1 >= BriefingQueue::kCapacity) return;
    ++narrationIndex;
    // Frees the old narration before the new one is created; the next statement alone would hold
    // both for a moment.
    mNarration.reset();
    mNarration.reset(SoundWindowCreate(NarrationName(briefingSoundQueue.ids[narrationIndex])));
    if (mNarration != nullptr) mNarration->SetReporting(false);
}

void BriefingScreen::Show()
{
    zPane::Show();
    if (mNarration != nullptr) mNarration->Play();
}

void BriefingScreen::Hide()
{
    if (mNarration != nullptr && mNarration->IsPlaying()) mNarration->Stop();
    zPane::Hide();
}

void BriefingScreen::Draw(const zRect& rect)
{
    PresentationScreen::Draw(rect);
    if (mTextPanel != nullptr) mTextPanel->Draw();
}

void BriefingScreen::Tick()
{
    if (mNarration == nullptr || mNarration->IsPlaying()) return;
    // With two ids queued the queue's index is 1: the end of the first narration (0 < 1) loads the
    // second, and the end of the second (1 < 1 fails) stops the ticks.
    if (narrationIndex < briefingSoundQueue.index) {
        LoadNextNarration();
        if (mNarration != nullptr) mNarration->Play();
    } else {
        SetWantsTicks(zTriState(0));
        narrationsFinished = 1;
    }
}

void BriefingScreen::ReleaseResources()
{
    PresentationScreen::ReleaseResources();
    // Draw, Show, Hide and Tick test the pointers for null, so calls that come after this find
    // nothing to do with the parts.
    DeleteParts();
}
