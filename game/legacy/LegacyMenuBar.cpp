#include "game/legacy/LegacyMenuBar.h"

#include <cstring>

#include "game/model/EnginePlatform.h"

LegacyMenuBar legacyMenuBar;
uint8_t legacyCommandState = 0;
uint16_t legacyCursorColumn = 0xFFFF;
uint16_t legacyCursorRow = 0xFFFF;

namespace {

void setCaption(int entry, const char* caption)
{
    char* out = legacyMenuBar.captions[entry];
    std::memset(out, 0, kLegacyCaptionBytes);
    if (caption != nullptr) std::strncpy(out, caption, kLegacyCaptionBytes - 1);
}

}  // namespace

void fillLegacyMenuBar(const LegacyMenuEntry* entries, int count, int marked)
{
    if (count < 0) count = 0;
    if (count > kLegacyMenuEntries) count = kLegacyMenuEntries;
    for (int e = 0; e < kLegacyMenuEntries; ++e) {
        const bool used = e < count;
        setCaption(e, used ? entries[e].caption : " ");
        legacyMenuBar.ids[e] = used ? entries[e].id : 1;
        legacyMenuBar.enabled[e] = used && entries[e].enabled ? 1 : 0;
        legacyMenuBar.marked[e] = used && e == marked ? 1 : 0;
        legacyMenuBar.keys[e][0] = used ? entries[e].keys[0] : -1;
        legacyMenuBar.keys[e][1] = used ? entries[e].keys[1] : -1;
    }
}

void drawMenuBar() {}

void showMenuTitle(const char* first, const char* second)
{
    showEngineMessage(0, 583, 52, 1, "%s", first != nullptr ? first : "");
    showEngineMessage(0, 583, 63, 0, "%s", second != nullptr ? second : "");
}
