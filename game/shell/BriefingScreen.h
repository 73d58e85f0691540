#pragma once
// BriefingScreen (screen code 4): on the picture "almap", a panel with the date line of the next scenario and the
// texts of the queued briefings (briefingTextQueue, one file "BDB%04d.BRF" each in the briefing folder), while the
// queued narrations (briefingSoundQueue, "Quor%04d.wav" in the sound folder) play one after the other. It stays
// until the player clicks it or presses Enter; leaving it empties both queues and the date line.
//
// A briefing file that cannot be read shows "Error loading brief file: (%s) (%d)" in a box titled "Orrindel
// Error" and the others still show. A missing narration is passed over in silence.
#include <cstdint>
#include <memory>

#include "framework/base/zString.h"
#include "game/windows/PresentationScreen.h"

class zFile;
class zFont;
class zTextShape;
class zWinSound;

// The position in briefingSoundQueue of the narration now playing; -1 before the first.
extern int16_t narrationIndex;
// Set when the last narration has ended.
extern uint8_t narrationsFinished;

class BriefingScreen : public PresentationScreen {
public:
    static constexpr int32_t kMaxPieces = 255;

    BriefingScreen();
    // The music goes on; the date line and both queues are emptied.
    ~BriefingScreen() override;

    // Stops the narration, then hides.
    void Hide() override;
    // Shows, then plays the current narration.
    void Show() override;
    // The picture, then the text panel.
    void Draw(const zRect& rect) override;
    // Chains the narrations.
    void Tick() override;
    void ReleaseResources() override;

    // The date line and the lines of every queued briefing file into the panel; the text queue emptied.
    void LoadTexts();
    // The narration of the next queued id, when there is one more.
    void LoadNextNarration();

    const zTextShape* TextPanel() const { return mTextPanel.get(); }
    const zWinSound* Narration() const { return mNarration.get(); }

private:
    void AppendPiece(const zString& piece);
    void DeleteParts();

    std::unique_ptr<zFile> mFile;
    std::unique_ptr<zFont> mFont;
    std::unique_ptr<zWinSound> mNarration;
    // Last: it goes before the font it writes in.
    std::unique_ptr<zTextShape> mTextPanel;
};

// "BDB" and the id in four digits, with ".BRF"; "Quor" and the id in four digits.
zString BriefingFileName(uint16_t id);
zString NarrationName(uint16_t id);
