#pragma once
// The open and save file dialogs: modal windows of the window system on its screen, each run by a message loop of
// its own until the user chooses a file or cancels. Timers and the painting of other windows go on meanwhile, but
// other windows refuse mouse input (a press beeps, as under a message box) and the owner window is disabled.
//
// The window, centred over its owner (or the screen) and titled with the request's title ("Open" or "Save As" when
// it has none), holds:
//  - the current folder's line;
//  - the folder list: ".." (above the root) and the sub-folders; the file list: the files that match the selected
//    filter line's patterns without regard to case ("*.sav" shows "a.SAV"); both sorted without regard to case;
//  - the name field (the window system's "EDIT" control), the file type list (one line per filter), and the OK
//    ("Open" or "Save") and Cancel buttons.
// Selecting a file puts its name in the name field. A double click on a folder opens it, on a file chooses it. The
// name proposed (or the file last selected) stays in the name field when another folder is opened, however it was.
// Keys: Tab and Shift+Tab move between the fields; arrows move in lists; Escape cancels; Enter opens the folder
// selected in the folder list while that list has the focus, and otherwise does what OK does.
//
// OK takes the name field: a folder name or path (relative to the current folder, or absolute: "/..." or the
// system's "C:\..."; '\' and '/' both separate, names match existing ones without regard to case) opens that
// folder; a pattern with '*' or '?' filters the file list; anything else names the file. The dots that end a name
// are dropped, as the system drops them; a name without an extension then gets the default extension. Then, with a
// message box and the dialog staying up when refused:
//  - an empty name field: "Please enter a file name.";
//  - a save dialog's file name that begins with a dot (blanks before it aside), which no file list shows: "<the field
//    as typed>\nThe file name is not valid.\n" and, for a name that is nothing but its extension (".sav", "  .sav"),
//    "Please give the file a name before its extension.", else "Please give the file a name that does not begin with
//    a dot." (", with or without blanks before it" added before the full stop when blanks stand before the dot);
//  - a full path (in the system's form) longer than kWsMaxPathLength: "The file name is too long.";
//  - WsFileDialogFlags::PathMustExist and no such folder: "<name>\nPath does not exist.\nPlease verify the correct
//    path was given.";
//  - FileMustExist and no such file: "<name>\nFile not found.\nPlease verify the correct file name was given.";
//  - the request's check refuses the file: what the check itself shows (no box of the dialog's);
//  - OverwritePrompt, a save dialog and the file exists: "<name> already exists.\nDo you want to replace it?" (Yes
//    chooses it, No keeps the dialog).
// While the check runs, the windows it shows come above the dialog and take the input: the dialog leaves the
// topmost band and refuses input, as a disabled window does, and is back as it was once the check answers.
#include "platform/ws/WsTypes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

inline constexpr const char* WsFileDialogClass = "WsFileDialog";

// The longest full path, in the system's form, a dialog answers.
inline constexpr size_t kWsMaxPathLength = 259;

struct WsFileDialogFlags {
    static constexpr uint32_t OverwritePrompt = 0x0002;
    static constexpr uint32_t PathMustExist = 0x0800;
    static constexpr uint32_t FileMustExist = 0x1000;
};

struct WsFileDialogRequest {
    bool save = false;
    std::string title;                                         // empty: "Open" or "Save As"
    std::string folder;                                        // POSIX, absolute; the nearest existing folder above
                                                               // it when it is missing
    std::string fileName;                                      // proposed in the name field
    std::vector<std::pair<std::string, std::string>> filters;  // description, patterns ("*.sav;*.SAV")
    int filterIndex = 1;                                       // from 1; the chosen line's comes back
    std::string defaultExtension;                              // without the dot
    uint32_t flags = 0;                                        // WsFileDialogFlags
    WsHandle owner = 0;
    // Asked whether the file named may be chosen (its absolute POSIX path), before the dialog closes on it; false
    // keeps the dialog up, the name field with the keyboard and its text selected. Empty: every name is accepted.
    std::function<bool(const std::string& path)> accept;
};

// Runs the dialog. True when a file was chosen: chosenPath is its absolute POSIX path and chosenFolder its folder
// (ending in '/'). False when the user cancelled (or the program was asked to quit: the quit stays pending); the
// outputs are then untouched. A headless run with nothing scripted throws WsWouldBlock, with the dialog gone.
bool WsRunFileDialog(WsFileDialogRequest& request, std::string& chosenPath, std::string& chosenFolder);

// Called once a dialog is built and shown, with its focus set, just before its loop starts (null: none); answers
// the hook installed before. Tools that drive dialogs learn here that one is waiting.
using WsFileDialogShownHook = void (*)(WsHandle dialog);
WsFileDialogShownHook WsSetFileDialogShownHook(WsFileDialogShownHook hook);

// The parts of the innermost dialog that is up (0 when none is), for tests and tools that drive it.
enum class WsFileDialogPart { Window, FolderList, FileList, TypeList, NameField, OkButton, CancelButton };
WsHandle WsFileDialogPartOf(WsFileDialogPart part);
// The folder the innermost dialog shows (POSIX, ending in '/'); empty when none is up.
std::string WsFileDialogFolder();
