#pragma once
// WaitMessageWindow: the "one moment please" box, a small modal pop-up with a side-themed picture and a line of
// text, shown while the program loads, saves or prepares something. It is drawn as soon as it is made, since its
// maker goes on working without taking messages. Each box holds one level of the wait cursor while it lives.
//
// The boxes nest on a stack of ten: PushWaitMessage and PopWaitMessage come in pairs around the work. A push
// beyond the tenth is refused (traced) and so is the pop that matches it, so the stack stays in step.
#include <cstdint>

#include "framework/base/zString.h"
#include "framework/ui/zWindow.h"

class zFont;
class zPicture;
class zStyledText;

class WaitMessageWindow : public zWindow {
public:
    explicit WaitMessageWindow(const zString& message);
    ~WaitMessageWindow() override;

    void Draw(const zRect& rect) override;
    void BuildMenus() override {}

    const zStyledText* Text() const { return mText; }

private:
    void Build(const zString& message);

    zStyledText* mText = nullptr;
    zPicture* mPicture = nullptr;
    zFont* mFont = nullptr;
};

inline constexpr int16_t kWaitMessageStackSize = 10;
extern WaitMessageWindow* gWaitMessageStack[kWaitMessageStackSize];
extern int16_t gWaitMessageTop;         // index of the top entry, -1 when empty
extern int16_t gWaitMessagesRefused;    // pushes refused for want of room, whose pops are still to come

// Shows a new box on top of the others. "exNilPtr" when it cannot be made (the stack index stays advanced with an
// empty entry, so the caller's pop still matches).
void PushWaitMessage(const zString& message);
// Takes the newest box away; nothing on an empty stack.
void PopWaitMessage();
