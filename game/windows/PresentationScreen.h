#pragma once
// PresentationScreen: the base of the presentation screens that show one named picture of the game's art in the
// palette made from it, with an optional caption (Arial 36) whose colour and position come from the picture's row
// in "PntInfo.tdb".
#include <cstdint>
#include <memory>

#include "framework/base/zColor.h"
#include "framework/base/zGeometry.h"
#include "framework/base/zString.h"
#include "game/windows/zTimedPane.h"

class ScreenCaption;
class zFont;
class zPicture;
class zStyledText;

class PresentationScreen : public zTimedPane {
public:
    // No picture, palette or caption; the caption record made; opened when openNow is true.
    explicit PresentationScreen(bool openNow);
    ~PresentationScreen() override;

    // The picture (a picture the art does not hold raises "exMedia"), its palette and the caption record of its
    // name; the pane takes the picture's size and is centred in its parent. A name without a row leaves the caption
    // as it was.
    void LoadBackground(const char* name);

    // The picture, then the caption.
    void Draw(const zRect& rect) override;
    // The picture straight onto the pane.
    void ShowScreen() override;
    // The pane filled with its fore colour.
    void HideScreen() override;
    // The caption record, the picture, the caption font and the caption text.
    void ReleaseResources() override;
    // The caption text in Arial 36, in the caption colour, at the caption position.
    virtual void SetCaption(const zString& text);

    zPoint GetCaptionPosition() const;
    zColor GetCaptionColor() const;

    const zPicture* Background() const { return mBackground.get(); }
    const zStyledText* CaptionText() const { return mCaptionText.get(); }

protected:
    // The picture and its palette (replacing any before); the pane's size and place follow it.
    void LoadPicture(const char* name);

    std::unique_ptr<ScreenCaption> mCaption;
    std::unique_ptr<zPicture> mBackground;
    std::unique_ptr<zFont> mCaptionFont;
    std::unique_ptr<zStyledText> mCaptionText;
};
