/*
 * Builds the four resource files one after another: each starts as an empty pack, drawing
 * functions fill it, and it is then written out, with the first failure ending the whole run.
 */
#include "tools/demo/Art.h"

#include "tools/demo/ArtControls.h"
#include "tools/demo/ArtDeploy.h"
#include "tools/demo/ArtDossier.h"
#include "tools/demo/ArtMap.h"
#include "tools/demo/ArtPack.h"
#include "tools/demo/ArtRecordWindows.h"
#include "tools/demo/ArtScreens.h"
#include "tools/demo/ArtInfo.h"
#include "tools/demo/ArtShop.h"
#include "tools/demo/ArtReview.h"
#include "tools/demo/ArtStatus.h"
#include "tools/demo/MainWindowArt.h"
#include "tools/demo/StrategicMapArt.h"

namespace {

template <typename Fill>
bool writePack(const std::string& path, Fill fill, std::string& error)
{
    ArtPack pack;
    // The || skips the write when filling failed, so a half-filled pack is not written. Both
    // failures take their reason from the pack's own Error().
    if (!fill(pack) || !pack.Write(path)) {
        error = path + ": " + pack.Error();
        return false;
    }
    return true;
}

} // namespace

bool writeDemoArt(const std::string& folder, const std::vector<CatalogEntry>& catalog, std::string& error)
{
    // Nothing is rolled back: if splash.dat fails, TileArt.dat and Art.dat stay in the folder, and
    // error names the path of splash.dat.
    return writePack(folder + "/TileArt.dat", [&](ArtPack& p) { return addTileArt(p, catalog); }, error) &&
           writePack(
               folder + "/Art.dat",
               [](ArtPack& p) {
                   return addScreenArt(p) && addSelectionAndAboutArt(p) && addControlArt(p) && addStrategicMapArt(p) &&
                          addStatusPaneArt(p) && addMainWindowArt(p) && addShopArt(p) &&
                          addDeploymentArt(p) && addReviewArt(p) && addInfoWindowArt(p) && addDossierArt(p) &&
                          addRecordWindowArt(p);
               },
               error) &&
           writePack(folder + "/splash.dat", addTitleArt, error) &&
           writePack(folder + "/frames.dat", addLoadingArt, error);
}
