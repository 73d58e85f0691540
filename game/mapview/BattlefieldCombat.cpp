// The battlefield pane's combat display: explosion clips drawn straight onto the pane over a hex, the marker of a
// hex under fire, and the panels of the fighting equipment at the bottom corners of the view. The combat rules
// decide what is shown and for how long; the pane draws it.
#include <algorithm>
#include <new>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/zException.h"
#include "framework/base/zFile.h"
#include "framework/base/zFileSpec.h"
#include "framework/base/zResourceFile.h"
#include "framework/graphics/ArtResources.h"
#include "framework/graphics/zNativeCanvas.h"
#include "framework/graphics/zPort.h"
#include "framework/graphics/zRLEImage.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/mapview/CombatDisplay.h"
#include "game/mapview/HexGeometry.h"
#include "game/model/EngineFlags.h"
#include "game/model/Spotting.h"

uint8_t clipVariant[kClipEffectSlots] = {};
const uint8_t clipFrameCount[kClipVariants] = {7, 7, 5};
const char kCombatFileName[] = "CombatA.dat";

namespace {

zFileSpec& combatFolderStore()
{
    static zFileSpec folder;
    return folder;
}

zShortRect ShortRectOf(const zRect& r)
{
    return zShortRect(int16_t(r.mLeft), int16_t(r.mTop), int16_t(r.mRight), int16_t(r.mBottom));
}

bool IsMissingPicture(const zException& e) { return e == "exMedia"; }
bool IsDamagedPicture(const zException& e) { return e == "exFileError"; }

// Points the image at the canvas and the picture, creating it on first use ("exNilPtr" when it cannot be). False,
// drawing nothing, when the file does not hold the picture, or, with `tolerateDamage`, holds it damaged.
bool PointImage(std::unique_ptr<zRLEImage>& image, zResourceFile* file, uint32_t id, zNativeCanvas* canvas,
                bool tolerateDamage = false)
{
    try {
        if (!image) {
            image.reset(new (std::nothrow) zRLEImage(file, id, canvas));
            if (!image) ThrowException(exNilPtr);
        } else {
            image->SetCanvas(canvas);
            image->SetImage(id);
        }
    } catch (const zException& e) {
        if (!IsMissingPicture(e) && !(tolerateDamage && IsDamagedPicture(e))) throw;
        return false;
    }
    return image->GetImageId() == id;
}

}  // namespace

uint32_t clipFrameImageId(uint8_t variant, uint8_t frame)
{
    return kClipFrameBaseId + uint32_t(variant) * kClipVariantStep + frame;
}

void setCombatDataFolder(const zFileSpec* folder)
{
    if (folder != nullptr) combatFolderStore().Assign(*folder);
    else combatFolderStore().SetStandard(1);
}

const zFileSpec& combatDataFolder() { return combatFolderStore(); }

std::unique_ptr<zResourceFile> openCombatFile(zFile& file)
{
    if (!file.Exists()) return nullptr;
    // Damage is not reported from here: a bad index leaves a file that holds nothing, so the panels stay empty.
    const bool reporting = file.SetReporting(false);
    std::unique_ptr<zResourceFile> resources(new (std::nothrow) zResourceFile(file));
    file.SetReporting(reporting);
    if (!resources) ThrowException(exNilPtr);
    return resources;
}

bool drawCombatPanel(zResourceFile& file, std::unique_ptr<zRLEImage>& picture, std::unique_ptr<zRLEImage>& frame,
                     zNativeCanvas* canvas, const zRect& panel, uint32_t pictureId, uint32_t backdrop, uint8_t facing)
{
    if (canvas == nullptr || !PointImage(picture, &file, pictureId, canvas, true)) return false;
    try {
        picture->SetSecondImage(backdrop);
    } catch (const zException& e) {
        if (!IsMissingPicture(e) && !IsDamagedPicture(e)) throw;
        picture->SetSecondImage(0);
    }
    bool framed = frame != nullptr;
    if (framed) frame->SetCanvas(canvas);
    else framed = PointImage(frame, &file, kPanelFrameImageId, canvas, true);
    picture->MarkChanged();
    if (framed) frame->MarkChanged();
    if (facing == 1) picture->Draw(ShortRectOf(panel));
    else picture->DrawFlagged(ShortRectOf(panel));
    if (framed) {
        zRect at = panel;
        at.Offset(-1, -1);
        frame->Draw(ShortRectOf(at));
    }
    return true;
}

void resetClipVariants()
{
    for (uint8_t& v : clipVariant) v = 0;
}

zRect BattlefieldPane::HexPictureRect(const zPoint& hex) const
{
    zRect r;
    HexToPixelRect(r, hex.mX, hex.mY);
    r.Offset(-kHexWidth / 2, -kHexHeight / 2);
    return zRect(r.mLeft, r.mTop, r.mLeft + kHexWidth, r.mTop + kHexHeight);
}

// ---- clips ----
void BattlefieldPane::StartCombatAnimation(const zPoint& hex, uint8_t slot, uint8_t frame)
{
    // A combatant out of the sight of the player looking on fights where nothing shows.
    if (hex.mX < 0 || hex.mY < 0 || !isHexShownToWatcher(uint16_t(hex.mX), uint16_t(hex.mY))) return;
    // Only two effect slots exist: the rules' slot byte is not trusted further.
    if (slot >= kClipEffectSlots || gTileArtResources == nullptr) return;
    zNativeCanvas* canvas = GetNativeCanvas();
    const uint8_t variant = clipVariant[slot] < kClipVariants ? clipVariant[slot] : 0;
    if (canvas == nullptr || frame >= clipFrameCount[variant]) return;
    if (!PointImage(mClipImages[slot], gTileArtResources, clipFrameImageId(variant, frame), canvas)) return;
    zPortFocus focus(this);
    mClipImages[slot]->MarkChanged();
    mClipImages[slot]->Draw(ShortRectOf(HexPictureRect(hex)));
}

void BattlefieldPane::StopCombatAnimation(const zPoint& hex, uint8_t slot)
{
    DrawHex(hex);
    if (slot >= kClipEffectSlots) return;
    clipVariant[slot] = clipVariant[slot] >= kClipVariants - 1 ? 0 : uint8_t(clipVariant[slot] + 1);
}

// ---- the marker of a hex under fire ----
void BattlefieldPane::ShowHexMarker(int32_t column, int32_t row)
{
    if (column < 0 || row < 0 || !isHexShownToWatcher(uint16_t(column), uint16_t(row))) return;
    if (isFinishQuickly()) return;
    const zPoint hex(column, row);
    DrawHex(hex);
    zPort* port = DrawingPort();
    zNativeCanvas* canvas = port->GetNativeCanvas();
    if (canvas == nullptr || gArtResources == nullptr) return;
    if (!PointImage(mHexMarker, gArtResources, kHexMarkerImageId, canvas)) return;
    const zRect r = HexPictureRect(hex);
    {
        zPortFocus focus(port);
        mHexMarker->MarkChanged();
        mHexMarker->Draw(ShortRectOf(r));
    }
    if (OffscreenPort() != nullptr) Paint(r);
}

void BattlefieldPane::ClearHexMarker(int32_t column, int32_t row) { DrawHex(zPoint(column, row)); }

// ---- panels ----
void BattlefieldPane::LoadCombatAnimations(uint32_t attackerBackdrop, uint32_t defenderBackdrop)
{
    mPanelFrame.reset();
    mPanelPicture.reset();
    mCombatResources.reset();
    mCombatFile.reset();
    auto file = std::unique_ptr<zFile>(new (std::nothrow) zFile());
    if (!file) ThrowException(exNilPtr);
    file->GetFileSpec().Assign(combatDataFolder());
    file->SetName(zString(kCombatFileName), true);
    // The combat data folder is optional: without the file the panels stay empty.
    if (std::unique_ptr<zResourceFile> resources = openCombatFile(*file)) {
        mCombatFile = std::move(file);
        mCombatResources = std::move(resources);
    }
    mAttackerBackdrop = attackerBackdrop;
    mDefenderBackdrop = defenderBackdrop;
}

zRect BattlefieldPane::AttackerPanelRect() const
{
    const zRect& view = ViewRect();
    const int32_t left = view.mLeft + kCombatPanelLeftInset;
    const int32_t top = view.mBottom - kCombatPanelBottomRise;
    return zRect(left, top, left + kCombatPanelSide, top + kCombatPanelSide);
}

zRect BattlefieldPane::DefenderPanelRect() const
{
    const zRect& view = ViewRect();
    const int32_t left = view.mRight - kCombatPanelRightInset;
    const int32_t top = view.mBottom - kCombatPanelBottomRise;
    return zRect(left, top, left + kCombatPanelSide, top + kCombatPanelSide);
}

bool BattlefieldPane::DrawPanel(const zRect& panel, uint32_t picture, uint32_t backdrop, uint8_t facing)
{
    zNativeCanvas* canvas = gCurrentPort != nullptr ? gCurrentPort->GetNativeCanvas() : nullptr;
    if (mCombatResources == nullptr || canvas == nullptr) return false;
    return drawCombatPanel(*mCombatResources, mPanelPicture, mPanelFrame, canvas, panel, picture, backdrop, facing);
}

void BattlefieldPane::PlayCombatAnimation(uint32_t attackerPicture, uint32_t defenderPicture, uint8_t facing)
{
    zPort* port = DrawingPort();
    if (port->GetNativeCanvas() == nullptr) return;
    const zRect panels[2] = {AttackerPanelRect(), DefenderPanelRect()};
    bool drawn[2] = {false, false};
    {
        zPortFocus focus(port);
        if (attackerPicture != 0) drawn[0] = DrawPanel(panels[0], attackerPicture, mAttackerBackdrop, facing);
        if (defenderPicture != 0) drawn[1] = DrawPanel(panels[1], defenderPicture, mDefenderBackdrop, facing);
    }
    if (OffscreenPort() == nullptr) return;
    for (int i = 0; i < 2; ++i) {
        if (!drawn[i]) continue;
        // The panel with the frame, which starts a pixel up and left of it.
        zRect area(panels[i].mLeft - 1, panels[i].mTop - 1, panels[i].mRight, panels[i].mBottom);
        if (mPanelFrame) {
            area.mRight = std::max(area.mRight, area.mLeft + mPanelFrame->GetSize().mX);
            area.mBottom = std::max(area.mBottom, area.mTop + mPanelFrame->GetSize().mY);
        }
        Paint(area);
    }
}

void BattlefieldPane::ReleaseCombatAnimations()
{
    mPanelFrame.reset();
    mPanelPicture.reset();
    mCombatResources.reset();
    mCombatFile.reset();
    Redraw(kEmptyRect);
}
