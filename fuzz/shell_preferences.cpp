// The preferences reader on arbitrary bytes standing for "QV.prf", through both phases with no windows: the volume
// stays within 0-100, every switch is 0 or 1, the name is a terminated text of at most 255 characters, and a file
// shorter than the layout fails and is gone afterwards, while one that holds every field (whatever follows them)
// is read and stays.
#include <cstdlib>
#include <filesystem>

#include "framework/ui/zTimer.h"
#include "fuzz/FuzzSupport.h"
#include "game/mapview/MapViewOptions.h"
#include "game/model/GameState.h"
#include "game/shell/PlayerRecords.h"
#include "game/shell/PreferencesFile.h"
#include "game/shell/SoundSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (fuzzFolder().empty()) fuzzMakeProgramFolder("preferences");
    fuzzWriteInput("QV.prf", data, size);
    resetPlayerRecords();
    resetSoundSettings();

    PreferencesFile prefs;
    prefs.LoadSoundSettings();
    prefs.ReadSettings(nullptr, nullptr);

    const bool failed = prefs.GetStepError() != 0;
    if (GetSoundVolume() > PreferencesFile::kMaxVolume) std::abort();
    for (uint8_t flag : {showHexsides, animationOption, gEdgeScrollEnabled})
        if (flag > 1) std::abort();
    if (gPlayerName.GetLength() > PreferencesFile::kNameFieldSize) std::abort();
    if (std::filesystem::exists(fuzzFolder() + "QV.prf") == failed) std::abort();
    if ((size < size_t(PreferencesFile::kFileSize)) != failed) std::abort();
    return 0;
}
