#pragma once
// EmailIndicatorPane: the small blinking sign at the main window's lower right while an e-mail game is in
// progress: the recording sign ("aRecOn.bmp") while the local turn is recorded, the playback sign ("aPlyOn.bmp")
// while the opponent's turn is replayed. Every half second it alternates between the sign and a patch picture of
// the current art side ("arecpch", "grecpch", "rrecpch"). The pane keeps its size and its distance from the
// parent's right and bottom edges when the parent changes size. The main window makes, keeps and deletes it.
#include <cstdint>
#include <memory>

#include "framework/ui/zPane.h"

class zPicture;

class EmailIndicatorPane : public zPane {
public:
    // More than this many milliseconds after the last flip, a tick flips the picture.
    static constexpr uint32_t kBlinkMs = 500;

    // A new pane (see the constructor); "exNilPtr" when it cannot be allocated.
    static EmailIndicatorPane* Create(zPane* parent, const zPoint& position, const char* signName,
                                      const char* patchName);

    // The pane on the parent with its top-left corner at position (parent coordinates), the size of the sign
    // picture, anchored to the parent's right and bottom edges; opened, ticking and shown. A picture the art does
    // not hold fails in the picture.
    EmailIndicatorPane(zPane* parent, const zPoint& position, const char* signName, const char* patchName);
    // Deletes both pictures.
    ~EmailIndicatorPane() override;

    // The current picture (the patch while showing it, else the sign) over the whole pane.
    void Draw(const zRect& rect) override;
    // The blink: more than kBlinkMs after the last flip (or at the first tick) the current picture is drawn and
    // the other one becomes current.
    void Tick() override;
    // A new patch picture; nothing is drawn (it shows from the next draw on).
    void SetPatchPicture(const char* name);

    // The patch of the current art side.
    static const char* PatchPictureName();

    zPicture* SignPicture() const { return mSign.get(); }
    zPicture* PatchPicture() const { return mPatch.get(); }
    bool ShowingPatch() const { return mShowingPatch != 0; }
    // The picture the last draw put down (null before the first).
    const zPicture* LastDrawn() const { return mLastDrawn; }

protected:
    // The same with a size of its own (0 by 0: the sign's) and the sign highlighted or not.
    EmailIndicatorPane(zPane* parent, const zPoint& position, const zPoint& size, const char* signName,
                       const char* patchName, bool highlight);

private:
    int32_t mLastFlipTime = 0;
    uint8_t mShowingPatch = 0;
    uint8_t mFlipped = 0;   // no flip yet: the first tick flips at once, whatever the clock reads
    std::unique_ptr<zPicture> mSign;
    std::unique_ptr<zPicture> mPatch;
    const zPicture* mLastDrawn = nullptr;
};
