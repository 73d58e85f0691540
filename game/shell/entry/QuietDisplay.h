#pragma once
// A display that shows nothing, on the machine's real clock: the program runs as it would on a screen, but without
// one (tools that time the start, tests that start the program as a separate process). Its event loop sleeps for
// real until the next timer or until Wake; no input ever arrives. Message boxes and requests to come to the front
// are written as lines to the standard error output, which is how such a run shows them; a box is answered with
// its cautious choice (OK alone, else Cancel or No), since nobody is there to answer it.
#include <condition_variable>
#include <mutex>

#include "platform/ws/WsBackend.h"

class QuietDisplay : public WsBackend {
public:
    uint32_t Now() override;
    void Pump() override {}
    void Wait(int32_t timeoutMs) override;
    void Present(const GdiBitmap&, const std::vector<uint32_t>&, const WsRegion&) override {}
    bool WantsPresent() const override { return false; }
    void Wake() override;
    void RaiseDisplay() override;
    bool AnswerMessageBox(const std::string& text, const std::string& title, uint32_t flags, int& answer) override;

private:
    std::mutex mMutex;
    std::condition_variable mWoken;
    bool mWake = false;
};
