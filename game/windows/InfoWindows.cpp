/*
 * Points the battlefield's hooks at small forwarders that look up the unit information or recon
 * window on every call, so a hook that fires while its window is absent does nothing.
 */
#include "game/windows/InfoWindows.h"

#include "framework/base/zGeometry.h"
#include "game/mapview/MapPaneGlobals.h"
#include "game/windows/ReconWindow.h"
#include "game/windows/UnitInfoWindow.h"

namespace {

void TrackHex(int32_t column, int32_t row)
{
    if (gUnitInfoWindow != nullptr) gUnitInfoWindow->ShowUnitAt(zPoint(column, row));
}

void PressRecon(int32_t button)
{
    if (ReconWindow* recon = ReconWindow::Instance()) recon->PressDirection(button);
}

void ReleaseRecon()
{
    if (ReconWindow* recon = ReconWindow::Instance()) recon->ReleaseDirection();
}

}  // namespace

void installInfoWindows()
{
    gUnitInfoTrackHexHook = &TrackHex;
    gBattlefieldClickHooks.pressReconDirection = &PressRecon;
    // The hook speaks of redrawing, but what runs is the release of the pressed direction.
    gBattlefieldClickHooks.redrawReconButtons = &ReleaseRecon;
}
