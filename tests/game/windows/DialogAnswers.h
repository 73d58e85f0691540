#pragma once
// Answers the game's dialogs the way a person does: the dialog observer learns what is shown, and each scripted
// answer becomes input on the headless window system's timeline (a click on a button by its label, keys, typed
// text), delivered while the dialog's own loop runs. A dialog with no scripted answer fails the test, naming its
// text, and is then answered with its last button so that nothing hangs.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "framework/ui/DialogObserver.h"
#include "platform/ws/WsHeadless.h"

class DialogAnswers : public zDialogObserver {
public:
    // One step of an answer, done once the dialog is shown.
    using Step = std::function<void(const zDialogInfo&, WsHeadless&)>;

    explicit DialogAnswers(WsHeadless* headless) : mHeadless(headless) { mPrevious = SetDialogObserver(this); }
    ~DialogAnswers() override { SetDialogObserver(mPrevious); }
    DialogAnswers(const DialogAnswers&) = delete;
    DialogAnswers& operator=(const DialogAnswers&) = delete;

    // ---- steps (times are milliseconds after the dialog shows; a person's pace) ----
    // A press and release on the middle of the button with this label.
    static Step Click(const std::string& label, uint32_t afterMs = 40)
    {
        return [label, afterMs](const zDialogInfo& info, WsHeadless& h) {
            for (const zDialogButtonInfo& b : info.buttons)
                if (b.label == label) {
                    h.MoveMouse((b.screenRect.mLeft + b.screenRect.mRight) / 2,
                                (b.screenRect.mTop + b.screenRect.mBottom) / 2, afterMs);
                    h.Press(0, afterMs + 30);
                    h.Release(0, afterMs + 110);
                    return;
                }
            ADD_FAILURE() << "no button \"" << label << "\" on \"" << info.text << "\"";
        };
    }
    // A key pressed and released.
    static Step Key(uint8_t key, uint32_t afterMs = 40)
    {
        return [key, afterMs](const zDialogInfo&, WsHeadless& h) {
            h.KeyDown(key, afterMs);
            h.KeyUp(key, afterMs + 60);
        };
    }
    // Key presses for each character.
    static Step Type(const std::string& text, uint32_t afterMs = 40)
    {
        return [text, afterMs](const zDialogInfo&, WsHeadless& h) { h.Type(text, afterMs); };
    }
    // UTF-8 text as the desktop's text input gives it.
    static Step TypeText(const std::string& utf8, uint32_t afterMs = 40)
    {
        return [utf8, afterMs](const zDialogInfo&, WsHeadless& h) { h.TypeText(utf8, afterMs); };
    }
    // Anything else, run while the dialog waits.
    static Step At(uint32_t afterMs, std::function<void(const zDialogInfo&)> action)
    {
        return [afterMs, action](const zDialogInfo& info, WsHeadless& h) {
            h.At(afterMs, [info, action] { action(info); });
        };
    }

    // The next dialog shown, whose text must be `text`, is answered by these steps.
    void Answer(const std::string& text, std::vector<Step> steps) { mQueue.push_back({text, std::move(steps)}); }

    // ---- zDialogObserver ----
    void DialogShown(const zDialogInfo& info) override
    {
        shown.push_back(info);
        if (mQueue.empty()) {
            ADD_FAILURE() << "unexpected " << info.kind << " dialog \"" << info.text << "\"";
            if (!info.buttons.empty()) Click(info.buttons.back().label)(info, *mHeadless);
            return;
        }
        Scripted next = std::move(mQueue.front());
        mQueue.pop_front();
        EXPECT_EQ(info.text, next.text) << "a different dialog than the one scripted";
        for (const Step& step : next.steps) step(info, *mHeadless);
    }

    size_t Unanswered() const { return mQueue.size(); }
    // Every dialog shown, in order.
    std::vector<zDialogInfo> shown;

private:
    struct Scripted {
        std::string text;
        std::vector<Step> steps;
    };
    WsHeadless* mHeadless;
    zDialogObserver* mPrevious = nullptr;
    std::deque<Scripted> mQueue;
};
