/*
 * Keeps the unit and flag picture sheets in two globals that the getters hand out as plain
 * pointers. loadUnitAndFlagSheets fills whichever global is null and releaseUnitAndFlagSheets
 * empties both, so a later load builds them anew. A pointer from a getter is dead once the sheets
 * are released.
 */
#include "game/mapview/MapPictureSheets.h"

#include <memory>
#include <new>
#include <utility>

#include "framework/base/zException.h"
#include "framework/graphics/zRLEPicture.h"
#include "game/model/GameProgress.h"

zRLEPicture* gUnitPictureSheet = nullptr;
zRLEPicture* gFlagPictureSheet = nullptr;

namespace {

// Empties the global, then deletes the sheet it held.
void releaseSheet(zRLEPicture*& sheet) { const std::unique_ptr<zRLEPicture> owned(std::exchange(sheet, nullptr)); }

}   // namespace

zRLEPicture* GetUnitPictureSheet() { return gUnitPictureSheet; }
zRLEPicture* GetFlagPictureSheet() { return gFlagPictureSheet; }

void loadUnitAndFlagSheets()
{
    // Local owners hold the new sheets until both exist. If the flag sheet fails, the throw
    // destroys a unit sheet made just before, and neither global has changed.
    std::unique_ptr<zRLEPicture> units;
    std::unique_ptr<zRLEPicture> flags;
    if (gUnitPictureSheet == nullptr) {
        units.reset(new (std::nothrow) zRLEPicture(0, pictureSheetCode("u   ")));
        if (!units) ThrowException(exNilPtr);
    }
    if (gFlagPictureSheet == nullptr) {
        flags.reset(new (std::nothrow) zRLEPicture(0, pictureSheetCode("f   ")));
        if (!flags) ThrowException(exNilPtr);
    }
    // Nothing from here on can fail, so both globals change together. An empty owner means that
    // sheet was already loaded and stays.
    if (units) gUnitPictureSheet = units.release();
    if (flags) gFlagPictureSheet = flags.release();
}

void releaseUnitAndFlagSheets()
{
    releaseSheet(gUnitPictureSheet);
    releaseSheet(gFlagPictureSheet);
}

bool usesAlternateUnitArt()
{
    switch (getScenarioNumber()) {
    case 3: case 4: case 5: case 6: case 11: case 12: case 13: case 14: case 17: case 19: case 20: case 21:
    case 22: case 26: case 35: case 36: case 38:
        return true;
    default:
        return false;
    }
}
