/*
 * Shows a full picture in its own palette with an optional caption laid over it. LoadBackground
 * brings in the picture, sizes the pane to it and looks up the caption's colour and position under
 * the picture's name. SetCaption reads these when it builds the text, so it has to be called after
 * LoadBackground.
 */
#include "game/windows/PresentationScreen.h"

#include <cctype>
#include <string>

#include "framework/base/MakeOrThrow.h"
#include "framework/base/FrameworkConstants.h"
#include "framework/base/zException.h"
#include "framework/base/zTextDataFile.h"
#include "framework/graphics/zFont.h"
#include "framework/graphics/zPalette.h"
#include "framework/graphics/zPicture.h"
#include "framework/graphics/zPort.h"
#include "framework/graphics/zText.h"
#include "game/model/GameProgressDatabases.h"
#include "game/windows/ScreenCaption.h"

namespace {
constexpr int16_t kCaptionFontSize = 36;
// The caption stands this much above the point of its row.
constexpr int32_t kCaptionRise = 36;
}  // namespace

PresentationScreen::PresentationScreen(bool openNow)
{
    mCaption = MakeOrThrow<ScreenCaption>();
    if (openNow) Open();
}

PresentationScreen::~PresentationScreen()
{
    // The derived part is already gone when this runs, so the call names this class's own version.
    PresentationScreen::ReleaseResources();
}

void PresentationScreen::LoadPicture(const char* name)
{
    delete mBackground;
    mBackground = nullptr;
    mBackground = MakeOrThrow<zPicture>(this, name);
    mPalette.reset();
    mPalette.reset(MakeOrThrow<zPalette>());
    mBackground->MakePalette(*mPalette);
    const zPoint size = mBackground->GetSize();
    mBackground->SetFrame(zRect(0, 0, size.mX, size.mY));
    // The size is set before the centring, which depends on it.
    SetSize(size.mX, size.mY);
    CenterInParent();
}

void PresentationScreen::LoadBackground(const char* name)
{
    LoadPicture(name);
    // ReleaseResources drops the caption record, so a screen that is loaded again needs a new one.
    if (mCaption == nullptr) mCaption = MakeOrThrow<ScreenCaption>();
    std::string key = name != nullptr ? name : "";
    // The key is looked up in lower case, so "Title.BMP" becomes "title.bmp". The cast is needed
    // because tolower is undefined for negative char values.
    for (char& c : key) c = char(std::tolower(static_cast<unsigned char>(c)));
    mCaption->SetKey(key.c_str());
    // A row that puts the caption at y 400 ends up at 364.
    zTextDataFile* table = getScenarioDatabase(kPictureInfoDatabase);
    // Only a row found moves the caption up: without one it keeps what it had.
    if (table != nullptr && table->FindRecord(*mCaption)) mCaption->mPosition.mY -= kCaptionRise;
}

void PresentationScreen::Draw(const zRect& rect)
{
    if (mBackground != nullptr) mBackground->Draw();
    if (mCaptionText != nullptr) mCaptionText->Draw();
}

void PresentationScreen::ShowScreen()
{
    if (mBackground == nullptr) return;
    // This draws outside Draw, so it takes the port focus itself; the caption is left out.
    zPortFocus focus(this);
    mBackground->Draw();
}

void PresentationScreen::HideScreen()
{
    FillRect(kEmptyRect);
}

void PresentationScreen::SetCaption(const zString& text)
{
    delete mCaptionText;
    mCaptionText = nullptr;
    delete mCaptionFont;
    mCaptionFont = nullptr;
    mCaptionFont = MakeOrThrow<zFont>(zString("Arial"), kCaptionFontSize, 0);
    mCaptionText = MakeOrThrow<zStyledText>(this, text);
    mCaptionText->SetFont(mCaptionFont);
    mCaptionText->SetOpaque(0);
    // Position and colour are taken over once: loading another background does not move or
    // recolour a caption already set.
    const zPoint at = GetCaptionPosition();
    mCaptionText->SetForeColor(GetCaptionColor());
    // The frame fits the text on one line: 200 by 40 at (50, 364) gives (50, 364, 250, 404).
    zRect frame(0, 0, mCaptionFont->GetStringWidth(text), mCaptionFont->GetFontHeight());
    frame.Offset(at.mX, at.mY);
    mCaptionText->SetFrame(frame);
}

// Afterwards Draw paints nothing, and the two getters fall back to a default point and black.
void PresentationScreen::ReleaseResources()
{
    delete mCaption;
    mCaption = nullptr;
    delete mBackground;
    mBackground = nullptr;
    delete mCaptionFont;
    mCaptionFont = nullptr;
    delete mCaptionText;
    mCaptionText = nullptr;
}

zPoint PresentationScreen::GetCaptionPosition() const
{
    return mCaption != nullptr ? mCaption->mPosition : zPoint();
}

zColor PresentationScreen::GetCaptionColor() const
{
    return mCaption != nullptr ? mCaption->mColor : zColor(0, 0, 0);
}
