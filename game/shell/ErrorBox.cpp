/*
 * Shows message boxes with the error icon, hiding the backdrop around them unless it lies visible
 * beneath a game window, and beeps unless sound is muted.
 */
#include "game/shell/ErrorBox.h"

#include "framework/ui/MessageBoxes.h"
#include "game/shell/Backdrop.h"
#include "game/shell/SoundSettings.h"

void ShowErrorBox(const zString& title, const zString& text)
{
    ShowErrorBox(title.GetText(), text.GetText());
}

void ShowErrorBox(const char* title, const char* text)
{
    BackdropWindow* backdrop = gBackdrop;
    if (backdrop != nullptr) backdrop->Hide();
    ShowMessageBox(text, title, kBoxIconError);
    if (backdrop != nullptr) backdrop->Show();
}

void ShowRefusalBox(const char* title, const char* text)
{
    // With no backdrop, or one hidden or not beneath a game window, the box goes through
    // ShowErrorBox.
    if (gBackdrop != nullptr && gBackdrop->IsVisible() && gBackdrop->IsBeneathAGameWindow()) {
        ShowMessageBox(text, title, kBoxIconError);
        return;
    }
    ShowErrorBox(title, text);
}

bool PlayAlertBeep()
{
    if (IsSoundMuted()) return false;
    PlayDefaultBeep();
    return true;
}
