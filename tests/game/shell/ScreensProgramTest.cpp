// How the program's screens look and behave through the whole program, as a player meets them: the newsreel plays
// in its own colours without recolouring its frame; the main window comes back after its own minimise box with the
// backdrop off; it is sized by its grow box, moved by its title and maximised by its box; and the floating windows
// open where they cover neither the menus, the frame's boxes nor End Turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "framework/graphics/Movie.h"
#include "framework/graphics/zPalette.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/RollUpControl.h"
#include "framework/ui/zWindow.h"
#include "framework/ui/ScrollBar.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/mapview/StrategicMapWindow.h"
#include "game/records/SavedGameFile.h"
#include "game/shell/Backdrop.h"
#include "game/shell/GameSelectionWindow.h"
#include "game/shell/MainWindow.h"
#include "game/shell/MovieScreen.h"
#include "game/shell/OptionsWindow.h"
#include "game/shell/PreferencesWindow.h"
#include "game/shell/ScreenSequencer.h"
#include "game/shell/SequenceHostWindow.h"
#include "game/windows/ReconWindow.h"
#include "game/windows/UnitInfoWindow.h"
#include "platform/gdi/GdiPalette.h"
#include "platform/media/MediaSystem.h"
#include "platform/ws/WsApi.h"
#include "platform/ws/WsHeadless.h"
#include "platform/ws/WsTypes.h"
#include "tests/game/shell/PlayFlowSteps.h"
#include "tests/support/ProgramDriver.h"

namespace {

// The movie's place in the movie screen's picture.
constexpr int kMovieLeft = 175, kMovieTop = 123;

MovieScreen* movieScreen()
{
    return screenShown() == kScreenMovie ? dynamic_cast<MovieScreen*>(gCurrentScreen) : nullptr;
}

// The screen rectangle of a pane of the sequence host.
GdiRect screenRectOfScreen(const zPane& screen)
{
    const zRect content = gSequenceHost->FrameToContent(gSequenceHost->FrameRect());
    const zRect& f = screen.FrameRect();
    return {content.mLeft + f.mLeft, content.mTop + f.mTop, content.mLeft + f.mRight, content.mTop + f.mBottom};
}

// Where the movie plays: its own size at its corner in the screen (empty without a movie).
GdiRect movieRect(MovieScreen& screen)
{
    if (screen.Movie() == nullptr) return {};
    const GdiRect pane = screenRectOfScreen(screen);
    const zPoint size = const_cast<zMovie*>(screen.Movie())->GetSize();
    return GdiRect::FromSize(pane.left + kMovieLeft, pane.top + kMovieTop, size.mX, size.mY);
}

// Pixels of the movie screen outside the movie that do not show the colour the screen's own palette gives their
// index (its picture and buttons are drawn through it); answers how many, with the first in `first`.
int framePixelsInFalseColours(std::string& first)
{
    MovieScreen* screen = movieScreen();
    if (screen == nullptr || gSequenceHost == nullptr || gSequenceHost->GetPalette() == nullptr) return -1;
    const GdiPalette* palette = gSequenceHost->GetPalette()->GetPlatformPalette();
    if (palette == nullptr) return -1;
    const GdiRect pane = screenRectOfScreen(*screen);
    const GdiRect movie = movieRect(*screen);
    const GdiBitmap& indices = WsComposeScreen();
    int wrong = 0;
    for (int y = pane.top; y < pane.bottom; y += 3)
        for (int x = pane.left; x < pane.right; x += 3) {
            if (movie.Contains(x, y) || x < 0 || y < 0 || x >= indices.Width() || y >= indices.Height()) continue;
            const GdiRgb shown = WsScreenPixelColor(x, y);
            const GdiRgb meant = palette->Entry(indices.Pixel(x, y)).rgb;
            if (shown == meant) continue;
            if (wrong++ == 0) {
                std::ostringstream text;
                text << "(" << x << "," << y << ") shows " << int(shown.r) << "," << int(shown.g) << "," << int(shown.b)
                     << " for " << int(meant.r) << "," << int(meant.g) << "," << int(meant.b);
                first = text.str();
            }
        }
    return wrong;
}

std::vector<GdiRgb> colorsIn(const GdiRect& r)
{
    std::vector<GdiRgb> out;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) out.push_back(WsScreenPixelColor(x, y));
    return out;
}

// The screen rectangle of a top-level window.
GdiRect windowRect(const zWindow* window)
{
    return window != nullptr ? WsGetWindowRect(window->Handle()) : GdiRect{};
}

// The screen rectangle of a pane placed in the main window.
GdiRect mainWindowPaneRect(const zPane* pane)
{
    if (gMainWindow == nullptr || pane == nullptr) return {};
    const zRect content = gMainWindow->FrameToContent(gMainWindow->FrameRect());
    const zRect& r = pane->FrameRect();
    return {content.mLeft + r.mLeft, content.mTop + r.mTop, content.mLeft + r.mRight, content.mTop + r.mBottom};
}

GdiRect buttonScreenRect(int32_t index)
{
    return mainWindowPaneRect(gMainWindow != nullptr ? gMainWindow->ControlBar().Button(index) : nullptr);
}

std::string rectText(const GdiRect& r)
{
    std::ostringstream text;
    text << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
    return text.str();
}

class ScreensProgram : public PlayFlowSteps {
protected:
    ScreensProgram() : PlayFlowSteps(1939) {}

    // The game selection's scenario list with Poland (scenario 1) selected, then Start and the preferences.
    void StartPoland(const std::string& prefix)
    {
        ASSERT_NO_FATAL_FAILURE(StartToGameSelection(prefix));
        ASSERT_NO_FATAL_FAILURE(ChooseScenarioOne());
        ASSERT_NO_FATAL_FAILURE(ConfirmPreferences(prefix, nullptr));
    }

    // Poland up to the player's first turn: the movie, the scenario map and the turn screen passed with Enter.
    void PlayPolandToTheFirstTurn(const std::string& prefix)
    {
        ASSERT_NO_FATAL_FAILURE(StartPoland(prefix));
        PassScreen(kScreenMovie, "the scenario's movie", prefix + "-07-movie");
        PassScreen(kScreenScenarioMap, "the scenario map", prefix + "-08-scenario-map");
        PassScreen(kScreenTurn, "the turn screen", prefix + "-09-turn");
        ASSERT_TRUE(RunUntilPlayersTurn(0, 1, "the first turn"));
        ASSERT_TRUE(driver.RunUntilIdle());
    }

    // The game minimised from the desktop while `active` is the active window, then restored.
    void MinimiseAndRestore(WsHandle active)
    {
        driver.Display().At(50, [] { WsInputMinimized(true); });
        ASSERT_TRUE(driver.RunUntil([&] { return WsIsIconic(active); }, 5000, "the game minimised"));
        ASSERT_TRUE(driver.RunUntilIdle());
        driver.Display().At(50, [] { WsInputMinimized(false); });
        ASSERT_TRUE(driver.RunUntil([&] { return !WsIsIconic(active) && gMainWindow->IsVisible(); }, 5000,
                                    "the game restored"));
        ASSERT_TRUE(driver.RunUntilIdle());
    }

    // The Recon button pressed: the Recon window up and drawn.
    void OpenRecon()
    {
        ASSERT_NO_FATAL_FAILURE(ClickButton(kReconButton));
        ASSERT_TRUE(driver.RunUntil(
            [] { return ReconWindow::Instance() != nullptr && ReconWindow::Instance()->IsVisible(); }, 5000,
            "the Recon window"));
        ASSERT_TRUE(driver.RunUntilIdle());
    }

    // Edit > Settings, the backdrop's toggle clicked, OK.
    void SwitchTheBackdropOff()
    {
        driver.Key('E', ProgramDriver::kAlt);
        driver.Key('S');
        ASSERT_TRUE(driver.RunUntilWindow(OptionsWindow::kTitle));
        ASSERT_TRUE(driver.RunUntilIdle());
        // The backdrop's toggle: the fourth below the mute toggle (11 x 11 at x 31).
        driver.ClickIn(OptionsWindow::kTitle, 31 + 5, 223 + 5);
        ASSERT_TRUE(driver.RunUntilIdle());
        driver.Key(WsKey::Return);
        ASSERT_TRUE(driver.RunUntil([] { return gBackdrop != nullptr && !gBackdrop->IsVisible(); }, 5000,
                                    "the backdrop hidden"));
    }
};

// The newsreel of Poland: while it plays, the frame picture and its buttons keep the colours of the frame's own
// palette; when it has ended, its last frame stays in the colours it played in.
TEST_F(ScreensProgram, NewsreelPlaysInItsOwnColoursAndLeavesTheFrameInTheFramesColours)
{
    // Movies decoded and shown frame by frame (silent), as in the real window.
    MediaConfig media;
    media.timedDevices = false;
    ASSERT_TRUE(MediaSystem::Configure(media));
    ASSERT_NO_FATAL_FAILURE(StartPoland("screens-movie"));
    ASSERT_TRUE(driver.RunUntil(
        [] {
            MovieScreen* screen = movieScreen();
            return screen != nullptr && screen->Movie() != nullptr &&
                   const_cast<zMovie*>(screen->Movie())->IsPlaying();
        },
        ProgramDriver::kDefaultLimitMs, "the newsreel playing"));
    driver.Display().RunFor(1000);
    EXPECT_FALSE(driver.Screenshot("screens-movie-1-playing").empty());
    std::string first;
    EXPECT_EQ(framePixelsInFalseColours(first), 0) << "while the newsreel plays: " << first;

    // The last frame as it played, then as it stays after the end.
    std::vector<GdiRgb> lastPlayed;
    ASSERT_TRUE(driver.RunUntil(
        [&] {
            MovieScreen* screen = movieScreen();
            if (screen == nullptr) return false;
            if (screen->Ended()) return true;
            lastPlayed = colorsIn(movieRect(*screen));
            return false;
        },
        ProgramDriver::kDefaultLimitMs, "the newsreel's end"));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_FALSE(driver.Screenshot("screens-movie-2-ended").empty());
    ASSERT_NE(movieScreen(), nullptr);
    const std::vector<GdiRgb> shown = colorsIn(movieRect(*movieScreen()));
    ASSERT_FALSE(shown.empty());
    ASSERT_EQ(shown.size(), lastPlayed.size());
    size_t changed = 0;
    for (size_t i = 0; i < shown.size(); ++i) changed += shown[i] == lastPlayed[i] ? 0 : 1;
    EXPECT_EQ(changed, 0u) << "pixels of the last frame that changed colour when the newsreel ended";
    EXPECT_EQ(framePixelsInFalseColours(first), 0) << "after the newsreel: " << first;
    driver.Key(WsKey::Return);
    ASSERT_TRUE(RunUntilScreen(kScreenScenarioMap, "the scenario map"));
}

// With the backdrop off, the main window's own minimise box iconifies the display; restoring it from the desktop
// brings the game back: it is drawn, and it takes clicks again.
TEST_F(ScreensProgram, MinimisedWithTheBackdropOffComesBackWhenTheDesktopRestoresIt)
{
    ASSERT_NO_FATAL_FAILURE(PlayPolandToTheFirstTurn("screens-minimise"));
    ASSERT_NO_FATAL_FAILURE(SwitchTheBackdropOff());
    ASSERT_TRUE(driver.RunUntilIdle());
    const int requests = driver.Display().MinimizeRequests();
    driver.Click(750, 13);
    ASSERT_TRUE(driver.RunUntil([] { return gMainWindow != nullptr && WsIsIconic(gMainWindow->Handle()); }, 5000,
                                "the main window minimised"));
    EXPECT_EQ(driver.Display().MinimizeRequests(), requests + 1) << "the display was not iconified";
    driver.Display().At(200, [] { WsInputMinimized(false); });
    ASSERT_TRUE(driver.RunUntil(
        [] {
            return gMainWindow != nullptr && !WsIsIconic(gMainWindow->Handle()) && gMainWindow->IsVisible() &&
                   !gMainWindow->TurnFlow().IsPaused();
        },
        10000, "the main window restored and the game going on"));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_FALSE(driver.Screenshot("screens-minimise-restored").empty());
    // The battlefield is drawn again (not the black of an empty screen), and End Turn answers a click.
    const GdiRect field = buttonScreenRect(kEndTurnButton);
    int lit = 0;
    for (int x = 100; x < 700; x += 50) {
        const GdiRgb c = WsScreenPixelColor(x, 300);
        lit += (c.r | c.g | c.b) != 0 ? 1 : 0;
    }
    EXPECT_GT(lit, 6) << "the map is black after the restore";
    const size_t asked = driver.QuestionsAsked().size();
    driver.Answer(kEndTurnQuestion, "No");
    driver.Click((field.left + field.right) / 2, (field.top + field.bottom) / 2);
    EXPECT_TRUE(driver.RunUntil([&] { return driver.QuestionsAsked().size() > asked; }, 10000, "End Turn's question"));
}

// A review window open over the battlefield; the game minimised from the desktop and restored; the review closed
// with its OK: the battlefield is there again, drawn and answering the keyboard, whatever the desktop did while the
// review was up.
TEST_F(ScreensProgram, ClosingAReviewAfterAMinimiseAndRestoreGoesBackToTheBattlefield)
{
    ASSERT_NO_FATAL_FAILURE(PlayPolandToTheFirstTurn("screens-review-minimise"));
    struct Review {
        int32_t button;
        const char* name;
    } reviews[] = {{kCasualtiesButton, "casualties"}, {kForcesButton, "forces"}};
    for (const Review& review : reviews) {
        SCOPED_TRACE(review.name);
        zWindow* opened = nullptr;
        ASSERT_NO_FATAL_FAILURE(ClickButton(review.button));
        ASSERT_TRUE(driver.RunUntil([&] {
            opened = zWindow::ActiveWindow();
            return opened != nullptr && opened != gMainWindow;
        }, ProgramDriver::kDefaultLimitMs, "the review window"));
        ASSERT_TRUE(driver.RunUntilIdle());
        const WsHandle reviewHandle = opened->Handle();
        ASSERT_NO_FATAL_FAILURE(MinimiseAndRestore(reviewHandle));
        driver.Key(WsKey::Return);
        ASSERT_TRUE(driver.RunUntil([&] { return !WsIsWindow(reviewHandle) || !WsIsVisible(reviewHandle); }, 5000,
                                    "the review closed"));
        ASSERT_TRUE(driver.RunUntilIdle());
        EXPECT_FALSE(driver.Screenshot(std::string("screens-review-minimise-") + review.name).empty());
        EXPECT_TRUE(gMainWindow->IsVisible());
        EXPECT_FALSE(WsIsIconic(gMainWindow->Handle()));
        EXPECT_EQ(zWindow::ActiveWindow(), gMainWindow) << driver.WindowList();
        int lit = 0;
        for (int x = 100; x < 700; x += 50) {
            const GdiRgb c = WsScreenPixelColor(x, 300);
            lit += (c.r | c.g | c.b) != 0 ? 1 : 0;
        }
        EXPECT_GT(lit, 6) << "the battlefield is not drawn";
    }
}

// The Recon window up, then Casualties opened over the battlefield: the game minimised from the desktop and
// restored leaves the windows as they stood, the Recon window not shown over Casualties; closing Casualties brings
// it back.
TEST_F(ScreensProgram, MinimiseAndRestoreKeepTheFloatingWindowsAsTheyStoodUnderAReview)
{
    ASSERT_NO_FATAL_FAILURE(PlayPolandToTheFirstTurn("screens-floating-minimise"));
    ASSERT_NO_FATAL_FAILURE(OpenRecon());
    const WsHandle recon = ReconWindow::Instance()->Handle();
    ASSERT_NO_FATAL_FAILURE(ClickButton(kCasualtiesButton));
    zWindow* review = nullptr;
    ASSERT_TRUE(driver.RunUntil([&] {
        review = zWindow::ActiveWindow();
        return review != nullptr && review != gMainWindow;
    }, ProgramDriver::kDefaultLimitMs, "the Casualties window"));
    ASSERT_TRUE(driver.RunUntilIdle());
    const WsHandle reviewHandle = review->Handle();
    // Where the Recon window stands against Casualties: hidden, or its place in the z-order (top first).
    const auto standing = [&] {
        if (!WsIsVisible(recon)) return std::string("hidden");
        for (const ProgramDriver::WindowInfo& w : driver.Windows()) {
            if (w.handle == reviewHandle) return std::string("below Casualties");
            if (w.handle == recon) return std::string("above Casualties");
        }
        return std::string("nowhere");
    };
    const std::string before = standing();
    EXPECT_NE(before, "above Casualties") << driver.WindowList();
    EXPECT_FALSE(driver.Screenshot("screens-floating-minimise-1-before").empty());

    ASSERT_NO_FATAL_FAILURE(MinimiseAndRestore(reviewHandle));
    EXPECT_FALSE(driver.Screenshot("screens-floating-minimise-2-restored").empty());
    EXPECT_EQ(standing(), before) << driver.WindowList();
    EXPECT_EQ(ReconWindow::Instance()->IsVisible(), WsIsVisible(recon)) << "the window and its display disagree";

    driver.Key(WsKey::Return);
    ASSERT_TRUE(driver.RunUntil([&] { return !WsIsWindow(reviewHandle) || !WsIsVisible(reviewHandle); }, 5000,
                                "Casualties closed"));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_FALSE(driver.Screenshot("screens-floating-minimise-3-closed").empty());
    EXPECT_TRUE(ReconWindow::Instance()->IsVisible() && WsIsVisible(recon)) << "the Recon window did not come back";
}

// The colours the screen shows over the Recon window's rectangle, row by row.
std::vector<GdiRgb> reconPixels()
{
    std::vector<GdiRgb> pixels;
    if (ReconWindow::Instance() == nullptr) return pixels;
    const GdiRect r = WsGetWindowRect(ReconWindow::Instance()->Handle());
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) pixels.push_back(WsScreenPixelColor(x, y));
    return pixels;
}

int whitePixels(const std::vector<GdiRgb>& pixels)
{
    return int(std::count_if(pixels.begin(), pixels.end(),
                             [](const GdiRgb& c) { return c.r == 255 && c.g == 255 && c.b == 255; }));
}

// A game saved with the Recon window open is opened while the window is rolled up: the window comes back open,
// drawn whole as it was when the game was saved (not a white box below its title strip), and at no moment of the
// opening does the screen show its store's blank.
TEST_F(ScreensProgram, ReconWindowOpenedByALoadedGameIsDrawnWhole)
{
    ASSERT_NO_FATAL_FAILURE(PlayPolandToTheFirstTurn("screens-recon-load"));
    ASSERT_NO_FATAL_FAILURE(OpenRecon());
    const WsHandle recon = ReconWindow::Instance()->Handle();
    const GdiRect open = WsGetWindowRect(recon);
    const std::vector<GdiRgb> drawn = reconPixels();
    ASSERT_EQ(whitePixels(drawn), 0) << "the Recon window's own art has no white";
    EXPECT_FALSE(driver.Screenshot("screens-recon-load-1-open").empty());

    const std::string path = driver.ProgramFolder() + "/RECON.SAV";
    driver.Answer(kSaveTitle, path);
    ASSERT_NO_FATAL_FAILURE(ClickButton(kSaveButton));
    ASSERT_TRUE(driver.RunUntilIdle());
    ASSERT_TRUE(std::filesystem::exists(path)) << driver.WindowList();

    // Rolled up by its button in the top-right corner.
    driver.Click(open.right - 15 + 5, open.top + 3 + 3);
    ASSERT_TRUE(driver.RunUntil([&] { return WsGetWindowRect(recon).Height() == RollUpControl::kCollapsedHeight; },
                                5000, "the Recon window rolled up"));
    ASSERT_TRUE(driver.RunUntilIdle());

    // File > Open Game, the game saved: every look at the screen while it opens finds no white in the window.
    int whiteSeen = 0;
    driver.Answer("Open", path);
    driver.Key('F', ProgramDriver::kAlt);
    driver.Key('O');
    ASSERT_TRUE(driver.RunUntil([&] {
        if (WsIsVisible(recon)) whiteSeen = std::max(whiteSeen, whitePixels(reconPixels()));
        return gSavedGame != nullptr && !gSavedGame->IsUnnamed() && playersTurn(0, 1) &&
               WsGetWindowRect(recon).Height() == open.Height();
    }, ProgramDriver::kDefaultLimitMs, "the game opened with the Recon window open"));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_FALSE(driver.Screenshot("screens-recon-load-2-opened").empty());
    EXPECT_EQ(whiteSeen, 0) << "the screen showed the Recon window's blank store while the game opened";
    EXPECT_TRUE(WsIsVisible(recon));
    const std::vector<GdiRgb> after = reconPixels();
    EXPECT_EQ(whitePixels(after), 0) << "a white box where the Recon window's compass belongs";
    EXPECT_TRUE(after == drawn) << "the Recon window is not drawn as it was";
}

// Start pressed again in the game selection (its Enter reaching it behind the Preferences window) while the
// Preferences window of the first press is up: no second Preferences window comes up, and the one there, answered,
// starts the game; none stands in front of the newsreel.
TEST_F(ScreensProgram, StartAgainWhileThePreferencesAreUpOpensNoSecondPreferencesWindow)
{
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("screens-preferences-once"));
    ASSERT_NO_FATAL_FAILURE(ChooseScenarioOne());
    ASSERT_TRUE(driver.RunUntilWindow(PreferencesWindow::kTitle));
    ASSERT_TRUE(driver.RunUntilIdle());
    const auto preferencesShown = [this] {
        int shown = 0;
        for (const ProgramDriver::WindowInfo& w : driver.Windows())
            if (w.visible && w.title == PreferencesWindow::kTitle) ++shown;
        return shown;
    };
    bool returned = false;
    driver.Display().At(50, [&returned] {
        if (gGameSelectionWindow != nullptr) gGameSelectionWindow->StartPlay();
        returned = true;
    });
    ASSERT_TRUE(driver.RunUntil([&] { return returned || preferencesShown() > 1; }, 5000, "the second Start"));
    EXPECT_TRUE(returned) << "the second Start waits on a Preferences window of its own";
    EXPECT_EQ(preferencesShown(), 1);
    driver.Answer(kDossierQuestion, "No");
    driver.Key(WsKey::Return);
    ASSERT_TRUE(RunUntilScreen(kScreenMovie, "the newsreel"));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_EQ(preferencesShown(), 0);
    EXPECT_FALSE(GameSelectionWindow::IsStarting()) << "the start is over once the game runs";
    EXPECT_EQ(std::count_if(driver.QuestionsAsked().begin(), driver.QuestionsAsked().end(),
                            [](const std::string& q) { return q.rfind(kDossierQuestion, 0) == 0; }),
              1);
}

// A Return that comes as the game selection closes for the game it has started, before the game's first screen takes
// the keys, reaches no closed game selection: it starts no second game over the first (no second Preferences window,
// no second dossier question), and the game goes on to its newsreel.
TEST_F(ScreensProgram, AReturnAsTheGameSelectionClosesStartsNoSecondGame)
{
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("screens-closed-selection"));
    ASSERT_NO_FATAL_FAILURE(ChooseScenarioOne());
    ASSERT_NO_FATAL_FAILURE(ConfirmPreferences("screens-closed-selection", nullptr));
    ASSERT_TRUE(driver.RunUntil([] { return gGameSelectionWindow == nullptr; }, 5000, "the game selection closed"));
    ASSERT_EQ(screenShown(), 0) << "the game's first screen was up already";
    driver.Display().KeyDown(WsKey::Return);
    driver.Display().KeyUp(WsKey::Return, 20);
    const auto preferencesShown = [this] {
        int shown = 0;
        for (const ProgramDriver::WindowInfo& w : driver.Windows())
            if (w.visible && w.title == PreferencesWindow::kTitle) ++shown;
        return shown;
    };
    ASSERT_TRUE(driver.RunUntil([&] { return screenShown() == kScreenMovie || preferencesShown() > 0; },
                                ProgramDriver::kDefaultLimitMs, "the newsreel"));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_EQ(preferencesShown(), 0) << "the Return started a second game:\n" << driver.WindowList();
    EXPECT_EQ(screenShown(), kScreenMovie);
    EXPECT_EQ(std::count_if(driver.QuestionsAsked().begin(), driver.QuestionsAsked().end(),
                            [](const std::string& q) { return q.rfind(kDossierQuestion, 0) == 0; }),
              1);
}

// The main window is sized by dragging its grow box, moved by dragging its title and given its whole size back by
// its maximise box.
TEST_F(ScreensProgram, MainWindowSizesByItsGrowBoxMovesByItsTitleAndMaximises)
{
    ASSERT_NO_FATAL_FAILURE(PlayPolandToTheFirstTurn("screens-size"));
    const GdiRect before = windowRect(gMainWindow);
    ASSERT_EQ(before.Width(), 800);
    ASSERT_EQ(before.Height(), 600);

    driver.Drag(746, 584, 626, 484);
    ASSERT_TRUE(driver.RunUntilIdle());
    const GdiRect sized = windowRect(gMainWindow);
    EXPECT_LT(sized.Width(), 800) << rectText(sized);
    EXPECT_LT(sized.Height(), 600) << rectText(sized);
    EXPECT_EQ(sized.left, 0);
    EXPECT_EQ(sized.top, 0);
    EXPECT_FALSE(driver.Screenshot("screens-size-1-grown-smaller").empty());

    driver.Drag(300, 8, 340, 38);
    ASSERT_TRUE(driver.RunUntilIdle());
    const GdiRect moved = windowRect(gMainWindow);
    EXPECT_EQ(moved.left, sized.left + 40) << rectText(moved);
    EXPECT_EQ(moved.top, sized.top + 30) << rectText(moved);
    EXPECT_EQ(moved.Width(), sized.Width());
    EXPECT_FALSE(driver.Screenshot("screens-size-2-moved").empty());

    // The frame's boxes: minimise, maximise and close, their centres 50, 32 and 14 pixels left of the right edge.
    driver.Click(moved.right - 32, moved.top + 13);
    ASSERT_TRUE(driver.RunUntilIdle());
    const GdiRect maximised = windowRect(gMainWindow);
    EXPECT_EQ(maximised.left, 0) << rectText(maximised);
    EXPECT_EQ(maximised.top, 0) << rectText(maximised);
    EXPECT_EQ(maximised.Width(), 800) << rectText(maximised);
    EXPECT_EQ(maximised.Height(), 600) << rectText(maximised);
    EXPECT_FALSE(driver.Screenshot("screens-size-3-maximised").empty());
}

// Poland's first turn with the command panels shown: the reconnaissance, information and strategic map windows lie
// wholly on the screen and cover neither the menu bar, the main window's frame boxes, End Turn, the map's scroll bars
// nor the grow box between them.
TEST_F(ScreensProgram, FloatingWindowsOpenClearOfTheMenusTheFrameBoxesAndEndTurn)
{
    ASSERT_NO_FATAL_FAILURE(PlayPolandToTheFirstTurn("screens-floating"));
    // Window > Show Command Panels.
    driver.Key('W', ProgramDriver::kAlt);
    driver.Key('P');
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_FALSE(driver.Screenshot("screens-floating-panels").empty());

    const GdiRect main = windowRect(gMainWindow);
    const zRect content = gMainWindow->FrameToContent(gMainWindow->FrameRect());
    // The title bar with its boxes and the menu bar: all of the main window above its content.
    const GdiRect top{main.left, main.top, main.right, content.mTop};
    const GdiRect endTurn = buttonScreenRect(kEndTurnButton);
    // The map's scroll bars and the grow box in the corner between them.
    ASSERT_NE(battlefieldPane, nullptr);
    const GdiRect vertical = mainWindowPaneRect(battlefieldPane->VerticalScrollBar());
    const GdiRect horizontal = mainWindowPaneRect(battlefieldPane->HorizontalScrollBar());
    ASSERT_FALSE(vertical.IsEmpty());
    ASSERT_FALSE(horizontal.IsEmpty());
    const GdiRect growCorner{vertical.left, horizontal.top, vertical.right, horizontal.bottom};
    const struct {
        const char* name;
        const zWindow* window;
    } windows[] = {{"reconnaissance", ReconWindow::Instance()},
                   {"unit information", gUnitInfoWindow},
                   {"strategic map", gStrategicMapWindow}};
    for (const auto& w : windows) {
        ASSERT_NE(w.window, nullptr) << w.name;
        EXPECT_TRUE(w.window->IsVisible()) << w.name;
        const GdiRect r = windowRect(w.window);
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= WsScreenWidth() && r.bottom <= WsScreenHeight())
            << w.name << " runs off the screen: " << rectText(r);
        EXPECT_TRUE(r.Intersect(top).IsEmpty()) << w.name << " " << rectText(r) << " covers the title or menu bar "
                                                << rectText(top);
        EXPECT_TRUE(r.Intersect(endTurn).IsEmpty())
            << w.name << " " << rectText(r) << " covers End Turn " << rectText(endTurn);
        for (const GdiRect& control : {vertical, horizontal, growCorner})
            EXPECT_TRUE(r.Intersect(control).IsEmpty())
                << w.name << " " << rectText(r) << " covers a scroll bar or the grow box " << rectText(control);
    }
}

// The Recon window made active by a click when the game is minimised from the desktop: after the restore, the
// window closed and opened again by its button is on the screen, not left minimised where nothing shows it.
TEST_F(ScreensProgram, AFloatingWindowActiveAtAMinimiseShowsAgainAfterTheRestore)
{
    ASSERT_NO_FATAL_FAILURE(PlayPolandToTheFirstTurn("screens-active-floating-minimise"));
    ASSERT_NO_FATAL_FAILURE(ClickButton(kReconButton));
    ASSERT_TRUE(driver.RunUntil([] { return ReconWindow::Instance() != nullptr && ReconWindow::Instance()->IsVisible(); },
                                5000, "the Recon window"));
    ASSERT_TRUE(driver.RunUntilIdle());
    const WsHandle recon = ReconWindow::Instance()->Handle();
    const GdiRect place = WsGetWindowRect(recon);
    // Its top strip, where it is dragged from: the window keeps the activation.
    driver.Click(place.left + int(place.Width()) / 2, place.top + 4);
    ASSERT_TRUE(driver.RunUntilIdle());
    ASSERT_EQ(WsGetActiveWindow(), recon) << driver.WindowList();

    driver.Display().At(50, [] { WsInputMinimized(true); });
    ASSERT_TRUE(driver.RunUntil([&] { return !gMainWindow->IsVisible() || WsIsIconic(recon); }, 5000,
                                "the game minimised"));
    ASSERT_TRUE(driver.RunUntilIdle());
    driver.Display().At(50, [] { WsInputMinimized(false); });
    ASSERT_TRUE(driver.RunUntil([&] { return gMainWindow->IsVisible(); }, 5000, "the game restored"));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_TRUE(WsIsVisible(recon) && !WsIsIconic(recon)) << "the restore left the Recon window away: "
                                                          << driver.WindowList();

    for (int i = 0; i < 2; ++i) {
        ASSERT_NO_FATAL_FAILURE(ClickButton(kReconButton));
        ASSERT_TRUE(driver.RunUntilIdle());
    }
    EXPECT_FALSE(driver.Screenshot("screens-active-floating-minimise").empty());
    ASSERT_TRUE(ReconWindow::Instance() != nullptr && ReconWindow::Instance()->IsVisible()) << driver.WindowList();
    const WsHandle shown = ReconWindow::Instance()->Handle();
    EXPECT_TRUE(WsIsVisible(shown)) << driver.WindowList();
    EXPECT_FALSE(WsIsIconic(shown)) << "the Recon window stays minimised: " << driver.WindowList();
}

}  // namespace
