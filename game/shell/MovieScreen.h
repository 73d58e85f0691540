#pragma once
// MovieScreen (screen code 8): the movie chosen by SelectMovie, played at (175, 123) inside the frame picture
// "flickwin", with a Repeat and a Next button. A click on the screen does not end it; Next or Enter does (Enter
// flashes Next). A movie that cannot be opened leaves the frame and the buttons; a playing error shows "Error
// Playing Movie (%d)" and ends the screen.
#include <cstdint>
#include <memory>

#include "game/windows/PresentationScreen.h"

class PushButton;
class zFile;
class zMovie;

// The file of the selected movie ("%03d.MOV" in the movie folder), or null; its number. The file is owned here:
// SelectMovie makes it; the movie screen's release and ReleaseMovieFile end it.
extern zFile* gMovieFile;
extern int16_t gMovieNumber;
void ReleaseMovieFile();

// Selects movie `number` (38 plays the movie of 6) for the next movie screen: true when its file is there, else
// false and none is selected.
bool SelectMovie(int32_t number);
// The movie file's name: the number in three digits and ".MOV".
zString MovieFileName(int32_t number);

class MovieScreen : public PresentationScreen {
public:
    static constexpr int32_t kRepeatButton = 0;
    static constexpr int32_t kNextButton = 1;

    MovieScreen();
    ~MovieScreen() override;

    // Stops the movie, then hides.
    void Hide() override;
    // Places the movie (first show), shows, plays.
    void Show() override;
    // Watches the movie: the ended flag when it stopped; a playing error ends the screen.
    void Tick() override;
    // Enter: Next flashes and runs (when shown).
    int32_t Finish() override;
    // The movie, the picture, the palette and gMovieFile.
    void ReleaseResources() override;

    // The buttons' actions.
    virtual void Repeat();
    virtual void Next();

    const zMovie* Movie() const { return mMovie.get(); }
    PushButton* Button(int32_t i) const { return i == 0 || i == 1 ? mButtons[i].get() : nullptr; }
    bool Ended() const { return mEnded != 0; }

private:
    void DeleteMovie();

    std::unique_ptr<PushButton> mButtons[2];
    // After the buttons: it goes first.
    std::unique_ptr<zMovie> mMovie;
    uint8_t mEnded = 0;
    uint8_t mShowing = 0;
};
