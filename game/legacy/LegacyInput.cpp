/*
 * Keeps the current input source and edits a line of text with the keys it polls. A built-in
 * source stands in when none is set, so callers get a usable reference.
 */
#include "game/legacy/LegacyInput.h"

#include <cstring>

namespace {

LegacyInput gStandIn;
LegacyInput* gSource = &gStandIn;

}  // namespace

LegacyInput& legacyInput() { return *gSource; }

void setLegacyInput(LegacyInput* input) { gSource = input != nullptr ? input : &gStandIn; }

int32_t legacyEditTextLine(char* buffer, int32_t maxLength)
{
    if (buffer == nullptr || maxLength <= 0) return 0;
    // The buffer needs maxLength + 1 bytes, because the terminator can stand at index maxLength.
    buffer[maxLength] = 0;
    size_t length = std::strlen(buffer);
    LegacyInput& input = legacyInput();
    for (;;) {
        if (!input.HasInput()) return 0;
        const int32_t key = input.PollKey();
        switch (key) {
        case 0:
            continue;
        case kLegacyKeyBackspace:
        case kLegacyKeyDelete:
        // Left has no cursor to move, so it deletes the last character.
        case kLegacyKeyLeft:
            if (length > 0) buffer[--length] = 0;
            continue;
        case kLegacyKeyEscape:
        case kLegacyKeyHome:
            length = 0;
            buffer[0] = 0;
            continue;
        case kLegacyKeyEnter:
            // Enter on an empty line is ignored; 0 is returned only when input ends.
            if (length > 0) return key;
            continue;
        default:
            if (key >= 32 && key <= 125 && length < size_t(maxLength)) {
                buffer[length++] = char(key);
                buffer[length] = 0;
            }
            continue;
        }
    }
}

int32_t legacyPromptText(char* buffer, int32_t maxLength)
{
    if (buffer == nullptr || maxLength <= 0) return 0;
    std::memset(buffer, 0, size_t(maxLength) + 1);
    return legacyEditTextLine(buffer, maxLength);
}
