/*
 * Shows a splash picture with a line of text below it, drawn from an art file that the window
 * opens itself. Open installs that file as the global art source, and the destructor puts the
 * earlier source back. The picture, the art and the file depend on one another in that order, so
 * they are released in it.
 */
#include "game/shell/StartupWindow.h"

#include "framework/base/zException.h"
#include "framework/base/zFile.h"
#include "framework/base/zFileSpec.h"
#include "framework/base/zResourceFile.h"
#include "framework/graphics/ArtResources.h"
#include "framework/graphics/zPicture.h"
#include "framework/graphics/zText.h"

StartupWindow::StartupWindow(const std::string& artFolder, const std::string& line)
    : zWindow(zRect(0, 0, kPictureWidth, kPictureHeight + kTextBand)), mArtFolder(artFolder), mLine(line),
      mFont(zString("Arial"), 16, zFont::kBold)
{
    SetTitle(zString("Orrindel"));
    SetResizable(zTriState(0), zTriState(0));
    SetClosable(zTriState(1));
    SetSizeLimits(zRect(0, 0, 1600, 1600));
}

StartupWindow::~StartupWindow()
{
    // The picture reads the art file: it goes first, the file after it.
    mText.reset();
    mSplash.reset();
    // The flag, not the saved pointer, tells whether Open got as far as installing the art, since
    // the earlier source may itself have been null.
    if (mArtInstalled) gArtResources = mPreviousArt;
}

void StartupWindow::Open()
{
    std::string folder = mArtFolder;
    // Adds the closing slash only where it is lacking; an empty folder becomes "/".
    if (folder.empty() || folder.back() != '/') folder += '/';
    std::string systemFolder;
    if (!ToSystemPath(folder, systemFolder)) ThrowExceptionByName("exFileError");
    mArtFile = std::make_unique<zFile>();
    if (!mArtFile->GetFileSpec().GetNativeSpec()->SetFolder(systemFolder.c_str())) ThrowExceptionByName("exFileError");
    mArtFile->SetName(zString("splash.dat"), true);
    mArt = std::make_unique<zResourceFile>(*mArtFile);

    zWindow::Open();
    SetContentSize(kPictureWidth, kPictureHeight + kTextBand);
    CenterOnScreen();

    mPreviousArt = gArtResources;
    // Must come before the picture is made, as the picture is named only by "splash" and finds its
    // data through the global art source.
    gArtResources = mArt.get();
    mArtInstalled = true;
    mSplash = std::make_unique<zPicture>(this, "splash");
    mSplash->SetFrame(PictureRect());
    mSplash->MakePalette(mSplashPalette);
    SetPalette(&mSplashPalette);

    // The line is passed as an argument to "%s", so a percent sign in it is not read as a format.
    mText = std::make_unique<zStyledText>(this, zString("%s", mLine.c_str()));
    mText->SetFont(&mFont);
    mText->SetFrame(TextRect());
    mText->SetJustify(zStyledText::kCentered);
    mText->SetVerticalJustify(3);
    mText->SetForeColor(zColor(240, 230, 200));
    mText->SetBackColor(kBlack);
    mText->SetOpaque(1);
    Show();
}

void StartupWindow::Draw(const zRect& rect)
{
    // Until Open has made the picture, a draw falls back to the plain window and is not counted as
    // a paint.
    if (mSplash == nullptr) {
        zWindow::Draw(rect);
        return;
    }
    mSplash->Draw(0);
    if (mText != nullptr) mText->Draw();
    ++mPaints;
}
