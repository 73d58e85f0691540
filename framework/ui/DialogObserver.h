#pragma once
// The dialog observer: told about every game dialog (and every file dialog) once it is laid out and shown, just before its modal loop
// starts. Whoever watches (a test driver, an automation script) learns the kind of dialog, its text, its buttons
// and its edit field on the screen, and answers by input as a person would: a click on a button, keys typed into
// the field. The dialog itself is never called.
//
// At most one observer is installed; with none, dialogs run as they always do.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/base/zGeometry.h"

class zPane;
class zWindow;

// One answer button of a dialog: its label and its rectangle in screen coordinates.
struct zDialogButtonInfo {
    std::string label;
    zRect screenRect;
};

struct zDialogInfo {
    static constexpr const char* kAlert = "alert";
    static constexpr const char* kText = "text";
    static constexpr const char* kFile = "file";
    static constexpr const char* kComment = "comment";

    // "alert", "text", "file" (the open and save file dialogs) or "comment" (a comment field over its buttons; its
    // text is the field's text as shown).
    std::string kind;
    // The question or message of an alert, the prompt of a text input, the title of a file dialog.
    std::string text;
    // The buttons shown, in index order (0 the first label; a file dialog's OK, then Cancel).
    std::vector<zDialogButtonInfo> buttons;
    // The edit field in screen coordinates (a file dialog's name field); empty when the dialog has none.
    zRect editScreenRect;
    // The dialog's window; null for a file dialog (a window of the window system itself).
    zWindow* window = nullptr;
};

class zDialogObserver {
public:
    virtual ~zDialogObserver() = default;
    // The dialog is on the screen and about to wait for its answer.
    virtual void DialogShown(const zDialogInfo& info) = 0;
};

// Installs the observer (null: none) and answers the one installed before.
zDialogObserver* SetDialogObserver(zDialogObserver* observer);
zDialogObserver* GetDialogObserver();
// Tells the installed observer, if any.
void NotifyDialogShown(const zDialogInfo& info);
// Where the pane's native window lies on the screen; empty when it has none.
zRect ScreenRectOf(const zPane* pane);
