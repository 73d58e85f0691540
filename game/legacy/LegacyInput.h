// Where the full-screen front end's input comes from. The earlier platform's key, pointer, menu and screen-event
// calls have no source in this system; the front end reads them through one replaceable object instead, so a
// caller (the tests) can script the player's choices. The stand-in source answers as the earlier platform's stubs
// do and reports that no input will ever arrive: loops that wait for input then leave as if cancelled.
#pragma once

#include <cstdint>

// One pointer reading: its screen position, whether the button went down since the last reading, and the menu-bar
// entry under it (0-12), 0xFFFF when the pointer is not over the menu bar.
struct LegacyPointer {
    int16_t x = -1;
    int16_t y = -1;
    bool clicked = false;
    uint16_t menuEntry = 0xFFFF;
};

// One input event of the region screens (purchase, upgrade, unit list): kind 0 none, 2 cancel, anything else a
// click at the position.
struct LegacyEvent {
    uint8_t kind = 0;
    int16_t x = 0;
    int16_t y = 0;
};

class LegacyInput {
public:
    virtual ~LegacyInput() = default;
    // A dialog menu's answer: the entry 0-12, or 0xFFFF for none. The stand-in reports entry 0 at once.
    virtual uint16_t WaitMenuChoice() { return 0; }
    // The next key code (character code, or scan code x 256 for keys without a character); 0 when none waits.
    virtual int32_t PollKey() { return 0; }
    // The pointer's position and button.
    virtual LegacyPointer ReadPointer() { return {}; }
    // The next event of a region screen; kind 0 when none.
    virtual LegacyEvent NextEvent() { return {}; }
    // False once no further input can arrive (the stand-in, or a script that ran out): every loop that waits for
    // input leaves as on Escape / cancel instead of waiting for ever.
    virtual bool HasInput() { return false; }
};

// The source in use; the stand-in until one is set.
LegacyInput& legacyInput();
// Sets the source (null restores the stand-in). The caller keeps ownership.
void setLegacyInput(LegacyInput* input);

// The front end's line editor on the input source: Backspace, Delete and Left remove the last character; Escape
// and Home clear the line; codes 32-125 are appended while the text is shorter than maxLength; Enter ends, except
// on an empty line; key 0 is read again. The buffer holds maxLength + 1 bytes and stays terminated. Returns the
// key that ended the line (Enter), or 0 when the source runs out of input first (the text typed so far stays).
int32_t legacyEditTextLine(char* buffer, int32_t maxLength);
// Clears the buffer (maxLength + 1 bytes), then edits it.
int32_t legacyPromptText(char* buffer, int32_t maxLength);

// Key codes the front end knows.
constexpr int32_t kLegacyKeyEnter = 13;
constexpr int32_t kLegacyKeyEscape = 27;
constexpr int32_t kLegacyKeyBackspace = 8;
constexpr int32_t kLegacyKeyUp = 0x4800;
constexpr int32_t kLegacyKeyDown = 0x5000;
constexpr int32_t kLegacyKeyLeft = 0x4B00;
constexpr int32_t kLegacyKeyHome = 0x4700;
constexpr int32_t kLegacyKeyDelete = 0x5300;
