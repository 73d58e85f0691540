// The assigned-dossier block of a game file, of arbitrary bytes (the first byte chooses the side to move and
// whether remote generals are taken): a damaged block is refused and leaves no dossier assigned; a block that reads
// leaves only found generals in their own sides' slots, and they are written back into a block that reads again to
// the same generals. The paths in the references lead wherever the input says; nothing but dossier files is read.
#include <cstdlib>
#include <string>

#include "framework/base/FileDialogs.h"
#include "framework/base/zException.h"
#include "fuzz/FuzzSupport.h"
#include "game/model/SideTables.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/records/DossierFile.h"
#include "game/records/DossierSlots.h"
#include "game/records/GameFileImage.h"

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

std::string nameOf(const DossierFile* dossier) { return dossier != nullptr ? dossier->GetName().GetText() : "-"; }

}   // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzMakeProgramFolder("dossier-block");
    // The locate dialog is answered with a cancel: no file is chosen.
    SetFileDialogService(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    currentSide = data[0] & 1;
    const bool acceptRemote = (data[0] & 2) != 0;
    GameFileImage image(std::vector<uint8_t>(data + 1, data + size));
    check(aimGameFileAt(image, fuzzFolder() + "game.sav"));
    GetScriptedFileDialogs().ClearAnswers();
    bool refused = false;
    try {
        readAssignedDossiers(image, acceptRemote);
    } catch (const zException&) {
        refused = true;
    }
    if (refused) {
        check(gAlliedDossier == nullptr && gAxisDossier == nullptr);
        return 0;
    }
    for (DossierFile* dossier : {gAlliedDossier, gAxisDossier}) {
        if (dossier == nullptr)
            continue;
        check(dossier->IsFound());
        check(dossier->IsRemote() ? acceptRemote : true);
    }
    check(gAlliedDossier == nullptr || gAlliedDossier->IsAllied());
    check(gAxisDossier == nullptr || !gAxisDossier->IsAllied());

    const std::string allied = nameOf(gAlliedDossier), axis = nameOf(gAxisDossier);
    GameFileImage again;
    writeAssignedDossiers(again);   // raises should the reference not be written
    GameFileImage back(again.Bytes());
    check(aimGameFileAt(back, fuzzFolder() + "game.sav"));
    readAssignedDossiers(back, acceptRemote);
    check(back.AtEnd());
    check(nameOf(gAlliedDossier) == allied && nameOf(gAxisDossier) == axis);
    releaseAssignedDossiers();
    return 0;
}
