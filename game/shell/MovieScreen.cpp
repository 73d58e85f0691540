/*
 * Plays one chosen movie in a framed screen and ends the screen when the player moves on or
 * playing fails. SelectMovie comes first and leaves the file in gMovieFile; the constructor opens
 * the movie from it, Show starts it and Tick watches for its end or an error. Next, Finish and a
 * playing error all leave by way of Next, which hides the screen and ends the wait. Without a
 * movie the screen still works, and Tick and Repeat do nothing.
 */
#include "game/shell/MovieScreen.h"

#include "framework/base/FrameworkConstants.h"
#include "framework/base/MakeOrThrow.h"
#include "framework/base/ScopedInstall.h"
#include "framework/base/zException.h"
#include "framework/base/zFile.h"
#include "framework/graphics/Movie.h"
#include "framework/graphics/zPalette.h"
#include "framework/graphics/zPicture.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/SideArt.h"
#include "game/shell/ScreenArt.h"
#include "game/windows/AlertDialog.h"
#include "game/windows/ScreenWait.h"

zFile* gMovieFile = nullptr;
int16_t gMovieNumber = 0;

namespace {

// Owns the file that gMovieFile points to: resetting this owner also changes the global, which is
// why SelectMovie can use gMovieFile right after Reset.
GlobalOwner<zFile> sMovieFile(gMovieFile);

const zPoint kMovieCorner(175, 123);
const zRect kRepeatFrame(118, 407, 118 + 47, 407 + 21);
const zRect kNextFrame(479, 407, 479 + 47, 407 + 21);

// Pressed, then up, for each button (the same names on every art side).
SideNameRow kMovieButtonPictures[] = {
    {"repeatdn", "repeatdn", "repeatdn"},
    {"repeatup", "repeatup", "repeatup"},
    {"nextdn", "nextdn", "nextdn"},
    {"nextup", "nextup", "nextup"},
};

}  // namespace

zString MovieFileName(int32_t number)
{
    // Padded to three digits: 7 gives "007.MOV".
    char digits[16] = {};
    return zString("%s.MOV", ZeroPadNumber(digits, int16_t(number), 3));
}

bool SelectMovie(int32_t number)
{
    // Replaced before anything is stored, so gMovieNumber holds 6 as well and the name becomes
    // "006.MOV".
    if (number == 38) number = 6;
    gMovieNumber = int16_t(number);
    if (gMovieFile == nullptr) sMovieFile.Reset(MakeOrThrow<zFile>());
    gMovieFile->SetReporting(false);
    gMovieFile->SetName(MovieFileName(number), true);
    gMovieFile->SetFileSpec(MovieFolder());
    if (gMovieFile->Exists()) return true;
    // gMovieNumber keeps the number that failed; only gMovieFile tells whether a movie is
    // selected.
    sMovieFile.Reset();
    return false;
}

void ReleaseMovieFile()
{
    sMovieFile.Reset();
}

MovieScreen::MovieScreen() : PresentationScreen(false)
{
    SetWantsTicks(zTriState(1));
    // A click on the movie does not end the screen.
    SetWantsMouseDown(zTriState(0));
    mOpenMode = 0;
    Open();
    LoadPicture("flickwin");
    mScreenTimer.Stop();

    int32_t row = 0;
    mButtons[kRepeatButton].reset(CreateSidePictureButton(this, kRepeatFrame, row, kMovieButtonPictures));
    // Relies on the call before having moved row from 0 to 1, Repeat's up picture; this step then
    // reaches row 2, the first of Next.
    ++row;
    mButtons[kNextButton].reset(CreateSidePictureButton(this, kNextFrame, row, kMovieButtonPictures));
    mButtons[kRepeatButton]->SetFrame(kRepeatFrame);
    mButtons[kNextButton]->SetFrame(kNextFrame);
    mButtons[kRepeatButton]->SetUserValue(kRepeatButton);
    mButtons[kNextButton]->SetUserValue(kNextButton);
    mButtons[kRepeatButton]->SetClickHandler(this, &MovieScreen::Repeat);
    mButtons[kNextButton]->SetClickHandler(this, &MovieScreen::Next);

    if (gMovieFile != nullptr) {
        try {
            mMovie.reset(zWinMovie::Create(*gMovieFile, this));
        } catch (const zException& failure) {
            // A nil pointer failure is passed on; other failures to open the movie leave the
            // screen without one.
            if (failure == exNilPtr) throw;
            mMovie.reset();
        }
        if (mMovie != nullptr && mMovie->GetError() != 0) DeleteMovie();
    }
}

// Defaulted here because the header only forward-declares the button and movie types, which must
// be complete to be deleted.
MovieScreen::~MovieScreen() = default;

void MovieScreen::DeleteMovie()
{
    mMovie.reset();
}

void MovieScreen::Show()
{
    // Tested before zPane::Show, while the screen still counts as not shown. A 320 by 240 movie
    // gets the frame (175, 123, 495, 363).
    if (!IsShown() && mMovie != nullptr) {
        const zPoint size = mMovie->GetSize();
        mMovie->SetFrame(zRect(kMovieCorner.mX, kMovieCorner.mY, kMovieCorner.mX + size.mX,
                               kMovieCorner.mY + size.mY));
    }
    zPane::Show();
    mShowing = 1;
    if (mMovie != nullptr) mMovie->Play();
}

void MovieScreen::Hide()
{
    if (mMovie != nullptr) mMovie->Stop();
    mShowing = 0;
    zPane::Hide();
}

void MovieScreen::Tick()
{
    if (mMovie == nullptr) return;
    // mEnded lets the redraw happen once per ending; Repeat clears it, so the next ending is
    // noticed too.
    if (!mEnded && !mMovie->IsPlaying()) {
        mEnded = 1;
        Redraw(kEmptyRect);
    }
    if (mMovie->GetError() != 0) {
        const int32_t error = mMovie->GetError();
        // The screen's ticks stop while the message is up, so the error is told once.
        SetWantsTicks(zTriState(0));
        AlertDialog::ShowMessage(zString("Error Playing Movie (%d)", int(error)), AlertDialog::kNotice);
        // The error number was copied above because the movie goes here, before Finish hides the
        // screen and would stop it.
        DeleteMovie();
        Finish();
    }
}

void MovieScreen::Repeat()
{
    if (mMovie == nullptr) return;
    if (!mEnded) mMovie->Stop();
    mMovie->Rewind();
    mEnded = 0;
    mMovie->Play();
}

void MovieScreen::Next()
{
    Hide();
    EndScreenWait();
}

int32_t MovieScreen::Finish()
{
    if (IsShown() && mButtons[kNextButton] != nullptr) {
        mButtons[kNextButton]->FlashPress();
        Next();
    }
    return 0;
}

void MovieScreen::ReleaseResources()
{
    // The movie goes before the file it was created from.
    DeleteMovie();
    PresentationScreen::ReleaseResources();
    mPalette.reset();
    ReleaseMovieFile();
}
