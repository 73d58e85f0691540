#pragma once
// zTimedPane: the pane base of every presentation screen. A child of the sequence host window covering its whole
// frame, black, wanting mouse presses, with a one-firing timer of its own that is not started until the screen asks
// (RestartTimer). A press on the screen, the timer (which also hides the screen) or the finish operation end the
// sequencer's wait.
//
// The sequencer reads three members: the screen's palette (owned, none by default), its open mode (0 Show, 1
// ShowScreen) and its close mode (0 or 2 Hide, 1 HideScreen, any other value neither).
#include <cstdint>
#include <memory>

#include "framework/ui/zPane.h"
#include "framework/ui/zTimer.h"

class zPalette;

class zTimedPane : public zPane {
public:
    // A child of GetSequenceHost on kEmptyRect; not opened.
    zTimedPane();
    // Stops the timer; the palette goes with the pane.
    ~zTimedPane() override;

    // Ends the sequencer's wait; the press is not handled.
    bool MouseDown(zEvent& event) override;

    // The alternative show and hide of the sequencer's open and close modes 1; empty here.
    virtual void ShowScreen() {}
    virtual void HideScreen() {}
    // Ends the sequencer's wait (Enter on the host window); answers 0.
    virtual int32_t Finish();
    // Gives back what the screen loaded; each screen supplies its own.
    virtual void ReleaseResources() {}

    // Stops the timer, sets its delay and starts it again.
    void RestartTimer(int32_t milliseconds);

    zPalette* ScreenPalette() const { return mPalette.get(); }
    int32_t OpenMode() const { return mOpenMode; }
    int32_t CloseMode() const { return mCloseMode; }
    const zTimer& ScreenTimer() const { return mScreenTimer; }

protected:
    // Hides the pane, then ends the sequencer's wait.
    virtual void TimerFired();

    std::unique_ptr<zPalette> mPalette;
    zTimer mScreenTimer;
    int32_t mOpenMode = 0;
    int32_t mCloseMode = 0;
};
