#include "game/records/DossierSlots.h"

#include <memory>
#include <new>
#include <utility>

#include "framework/base/ByteOrder.h"
#include "framework/base/Milliseconds.h"
#include "framework/base/zException.h"
#include "game/model/EngineSeams.h"
#include "game/model/GameProgress.h"
#include "game/model/PlayStateSections.h"
#include "game/model/SideTables.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/records/DossierAssignmentWindow.h"
#include "game/records/DossierFile.h"

DossierFile* gAlliedDossier = nullptr;
DossierFile* gAxisDossier = nullptr;
uint32_t gDossierStartTime = 0;

namespace {

constexpr const char* kAssignQuestion = "General, would you like to assign a dossier to this game?";

// Runs the assignment window until it closes; true when it was cancelled.
bool runAssignmentWindow(int32_t mode)
{
    if (dossierHooks.runAssignmentWindow != nullptr)
        return dossierHooks.runAssignmentWindow(mode);
    return runDossierAssignmentWindow(mode);
}

DossierFile*& slotOf(bool allied) { return allied ? gAlliedDossier : gAxisDossier; }

// The slots are the one owner of their dossiers: each change of a slot goes through here, and the dossier it held
// goes once the slot holds the new one.
void replaceSlot(DossierFile*& slot, DossierFile* dossier)
{
    const std::unique_ptr<DossierFile> previous(std::exchange(slot, dossier));
}

}   // namespace

void assignDossierToSlot(DossierFile* dossier)
{
    if (dossier == nullptr)
        return;
    DossierFile*& slot = slotOf(dossier->IsAllied());
    if (slot != dossier)
        replaceSlot(slot, dossier);
}

void releaseAssignedDossier(bool allied) { replaceSlot(slotOf(allied), nullptr); }

void releaseAssignedDossiers()
{
    releaseAssignedDossier(false);
    releaseAssignedDossier(true);
}

void stampDossierStartTime() { gDossierStartTime = GetMilliseconds(); }

void recordResultInDossiers()
{
    const bool axisWon = resultLevel != kResultLoss;
    if (gAxisDossier != nullptr && !gAxisDossier->IsRemote())
        gAxisDossier->AddResult(axisWon, gAlliedDossier);
    if (gAlliedDossier != nullptr && !gAlliedDossier->IsRemote())
        gAlliedDossier->AddResult(!axisWon, gAxisDossier);
}

void writeAssignedDossiers(zFile& file)
{
    GameFieldWriter out(file);
    writeDossierReferenceCount(out, static_cast<uint16_t>((gAxisDossier != nullptr ? 1 : 0) +
                                                          (gAlliedDossier != nullptr ? 1 : 0)));
    if (gAxisDossier != nullptr)
        gAxisDossier->WriteReference(file);
    if (gAlliedDossier != nullptr)
        gAlliedDossier->WriteReference(file);
}

int32_t readAssignedDossiers(zFile& file, bool acceptRemote)
{
    releaseAssignedDossiers();
    try {
        GameFieldReader in(file);
        const uint16_t count = readDossierReferenceCount(in);
        const int32_t sideToMove = currentSide != 0 ? 1 : 0;
        for (uint16_t i = 0; i < count; ++i) {
            std::unique_ptr<DossierFile> dossier(new (std::nothrow) DossierFile());
            if (!dossier)
                ThrowException(exNilPtr);
            // A reference that cannot be read raises: the rest of the file cannot be found after it.
            dossier->FindAndVerify(file, acceptRemote, sideToMove);
            if (dossier->IsFound())
                dossier.release();   // now its side's slot holds it
        }
    } catch (...) {
        // A damaged game file carries no dossier.
        releaseAssignedDossiers();
        throw;
    }
    // The generals' time on duty in this game counts from now: the time before it was played in another run (or
    // not at all), and the clock's own start is the machine's, not the game's.
    stampDossierStartTime();
    return kErr_None;
}

bool askToAssignDossiers(bool eMailStart)
{
    releaseAssignedDossiers();
    const int32_t answer = windowsSeam().RunAlert("No", "Yes", "Cancel", kAssignQuestion, 1, 3, true, true);
    if (answer == 0)
        return false;
    if (answer != 1)
        return true;
    if (runAssignmentWindow(eMailStart ? DossierAssignmentWindow::kModeNewEMail : DossierAssignmentWindow::kModeGame)) {
        releaseAssignedDossiers();
        return true;
    }
    stampDossierStartTime();
    return false;
}

void askToAssignDossierForEmailGame()
{
    const int32_t answer = windowsSeam().RunAlert("No", "Yes", "", kAssignQuestion, 1, 2, true, true);
    if (answer != 1)
        return;
    runAssignmentWindow(DossierAssignmentWindow::kModeEMailFirstTurn);
    stampDossierStartTime();
}
