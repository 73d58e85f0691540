// The open and save file dialogs (see WsFileDialog.h): the dialog window, its controls and its modal loop.
#include "platform/ws/WsFileDialog.h"

#include "platform/sys/SysPath.h"
#include "platform/ws/WsControls.h"
#include "platform/ws/WsDialogLook.h"
#include "platform/ws/WsEdit.h"
#include "platform/ws/WsFolderListing.h"
#include "platform/ws/WsState.h"

#include <algorithm>
#include <cctype>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr size_t kMaxNameLength = 255;   // one component of a path

constexpr int kClientWidth = 480;
constexpr int kDialogMargin = 10;
constexpr int kListRows = 12;
constexpr int kButtonWidth = 90;
constexpr int kButtonHeight = 24;

struct DialogState {
    WsFileDialogRequest* request = nullptr;
    std::string folder;          // POSIX, ending in '/'
    std::string typedPattern;    // a pattern typed into the name field, shown in place of the filter line's
    std::string proposedName;    // the file name the field holds while the user looks through folders
    int filter = 0;              // the filter line, from 0
    std::vector<WsFolderEntry> folders, files;
    bool hasParent = false;      // the folder list starts with ".."
    WsHandle window = 0, folderList = 0, fileList = 0, typeList = 0, name = 0, ok = 0, cancel = 0;
    WsHandle lastFocus = 0;
    GdiRect folderLine{}, nameFrame{};
    std::vector<std::pair<GdiRect, std::string>> labels;
    bool done = false, chosen = false;
    std::string chosenPath, chosenFolder;
};

std::vector<DialogState*> gDialogs;   // the dialogs up, innermost last

DialogState* dialogStateOf(WsHandle window) { return reinterpret_cast<DialogState*>(WsGetUserData(window)); }

// ---- paths ----

bool isFolder(const std::string& path) {
    struct stat info;
    return stat(path.empty() ? "/" : path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

std::string withSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

// The folder above a folder (both ending in '/'); the root stays.
std::string parentOf(const std::string& folder) {
    if (folder.size() <= 1) return "/";
    const size_t cut = folder.rfind('/', folder.size() - 2);
    return cut == std::string::npos ? "/" : folder.substr(0, cut + 1);
}

// The last component of a folder ending in '/'.
std::string lastComponent(const std::string& folder) {
    if (folder.size() <= 1) return {};
    const size_t cut = folder.rfind('/', folder.size() - 2);
    return folder.substr(cut + 1, folder.size() - cut - 2);
}

// The disk name of the folder's entry shown as `text`: the exact name when it exists, otherwise the smallest name
// equal to it without regard to case. Empty when there is none.
std::string findEntry(const std::string& folder, const std::string& text) {
    const std::string exact = WsTextToDiskName(text);
    if (exists(folder + exact)) return exact;
    if (exists(folder + text)) return text;
    std::vector<WsFolderEntry> folders, files;
    if (!WsListFolder(folder, "*", folders, files)) return {};
    std::string found;
    for (const auto* list : {&folders, &files})
        for (const WsFolderEntry& e : *list)
            if (WsNameEqual(e.text, text) && (found.empty() || e.disk < found)) found = e.disk;
    return found;
}

// A typed path resolved against a folder: its components, with "." and ".." taken away and each existing one
// named as on the disk.
struct Resolved {
    std::string folder;                  // POSIX, ending in '/': where the last component lies
    std::string last;                    // the last component's disk name (empty: the path names `folder`)
    std::string lastText;                // as typed
    bool folderExists = true;
    bool endsInSeparator = false;
};

bool splitDrive(const std::string& typed, std::string& base, std::string& rest) {
    if (typed.size() < 2 || typed[1] != ':' || !std::isalpha(static_cast<unsigned char>(typed[0]))) return false;
    if (!sysGetDriveFolder(typed[0], base)) base.clear();
    rest = typed.substr(2);
    return true;
}

Resolved resolve(const std::string& current, const std::string& typed) {
    Resolved r;
    const std::string root(1, '/');
    std::string base = current, rest = typed;
    if (splitDrive(typed, base, rest)) {
        r.folderExists = !base.empty();
        if (base.empty()) base = root;
    } else if (!typed.empty() && (typed[0] == '/' || typed[0] == '\\')) {
        base = root;
    }
    std::vector<std::string> parts;
    size_t i = 0;
    while (i < rest.size()) {
        while (i < rest.size() && (rest[i] == '/' || rest[i] == '\\')) ++i;
        size_t end = i;
        while (end < rest.size() && rest[end] != '/' && rest[end] != '\\') ++end;
        if (end > i) parts.push_back(rest.substr(i, end - i));
        i = end;
    }
    r.endsInSeparator = !rest.empty() && (rest.back() == '/' || rest.back() == '\\');
    std::vector<std::pair<std::string, std::string>> named;   // below the base: disk name, as typed
    bool resolving = r.folderExists;
    std::string at = withSlash(base);
    for (const std::string& part : parts) {
        if (part == ".") continue;
        if (part == "..") {
            if (!named.empty()) named.pop_back();
            at = parentOf(at);
            continue;
        }
        std::string name = resolving ? findEntry(at, part) : std::string();
        if (name.empty()) {
            resolving = false;
            name = WsTextToDiskName(part);
        }
        named.emplace_back(name, part);
        at += name + "/";
    }
    // `at` now names everything as a folder; the last component is split off again.
    if (named.empty() || r.endsInSeparator) {
        r.folder = at;
        r.folderExists = r.folderExists && isFolder(at);
        return r;
    }
    r.folder = parentOf(at);
    r.last = named.back().first;
    r.lastText = named.back().second;
    r.folderExists = r.folderExists && isFolder(r.folder);
    return r;
}

bool hasWildcard(const std::string& text) { return text.find_first_of("*?") != std::string::npos; }

// ---- the controls ----

std::string nameText(const DialogState& st) {
    if (!st.name) return {};
    const intptr_t length = WsSendMessage(st.name, WsEditMsg::GetTextLength, 0, 0);
    if (length <= 0) return {};
    std::string text(size_t(length) + 1, '\0');
    const intptr_t copied = WsSendMessage(st.name, WsMsg::GetText, text.size(), reinterpret_cast<intptr_t>(text.data()));
    text.resize(size_t(std::clamp<intptr_t>(copied, 0, length)));
    return text;
}

void setNameText(const DialogState& st, const std::string& text) {
    if (!st.name) return;
    WsSendMessage(st.name, WsMsg::SetText, 0, reinterpret_cast<intptr_t>(text.c_str()));
    WsSendMessage(st.name, WsEditMsg::SetSel, 0, -1);
}

std::string patternsOf(const DialogState& st) {
    if (!st.typedPattern.empty()) return st.typedPattern;
    const auto& filters = st.request->filters;
    if (st.filter >= 0 && size_t(st.filter) < filters.size()) return filters[size_t(st.filter)].second;
    return "*";
}

void fillLists(DialogState& st) {
    WsListFolder(st.folder, patternsOf(st), st.folders, st.files);
    st.hasParent = st.folder != "/";
    WsSendMessage(st.folderList, WsListMsg::ResetContent, 0, 0);
    if (st.hasParent) WsSendMessage(st.folderList, WsListMsg::AddString, 0, reinterpret_cast<intptr_t>(".."));
    for (const WsFolderEntry& e : st.folders)
        WsSendMessage(st.folderList, WsListMsg::AddString, 0, reinterpret_cast<intptr_t>(e.text.c_str()));
    WsSendMessage(st.fileList, WsListMsg::ResetContent, 0, 0);
    for (const WsFolderEntry& e : st.files)
        WsSendMessage(st.fileList, WsListMsg::AddString, 0, reinterpret_cast<intptr_t>(e.text.c_str()));
}

// Shows another folder; `select` names a sub-folder to select in its list (the one just left by ".."). False,
// with nothing changed, for a folder that cannot be listed.
bool navigate(DialogState& st, const std::string& folder, const std::string& select = {}) {
    const std::string target = withSlash(folder);
    if (access(target.c_str(), R_OK | X_OK) != 0 || !isFolder(target)) return false;
    st.folder = target;
    fillLists(st);
    if (!select.empty()) {
        for (size_t i = 0; i < st.folders.size(); ++i)
            if (st.folders[i].disk == select)
                WsSendMessage(st.folderList, WsListMsg::SetCurSel, i + (st.hasParent ? 1 : 0), 0);
    }
    WsInvalidateRect(st.window, &st.folderLine, false);
    return true;
}

void openSelectedFolder(DialogState& st) {
    const int index = int(WsSendMessage(st.folderList, WsListMsg::GetCurSel, 0, 0));
    if (index < 0) return;
    bool opened = false;
    if (st.hasParent && index == 0) {
        opened = navigate(st, parentOf(st.folder), lastComponent(st.folder));
    } else {
        const size_t at = size_t(index - (st.hasParent ? 1 : 0));
        opened = at < st.folders.size() && navigate(st, st.folder + st.folders[at].disk + "/");
    }
    if (!opened) WsBeep(WsBeepKind::Default);
}

// A message about the name typed; afterwards the name field has the keyboard, its text selected, for the name to be
// typed again (whatever control was clicked to accept it).
int box(const DialogState& st, const std::string& text, uint32_t flags) {
    const int answer = WsMessageBox(st.window, text, WsGetText(st.window), flags | WsBox::IconExclamation);
    if (st.name && WsIsWindow(st.name) && WsIsWindow(st.window)) {
        WsSetFocus(st.name);
        WsSendMessage(st.name, WsEditMsg::SetSel, 0, -1);
    }
    return answer;
}

// The request's check of the file named. The dialog steps aside while it runs (see WsFileDialog.h); refused, the
// name field has the keyboard again, its text selected, as after the dialog's own messages.
bool ownerAccepts(DialogState& st, const std::string& full) {
    struct SteppedAside {
        DialogState& st;
        explicit SteppedAside(DialogState& state) : st(state) {
            WsState& s = WsGlobal();
            s.modalBoxes.erase(std::remove(s.modalBoxes.begin(), s.modalBoxes.end(), st.window), s.modalBoxes.end());
            WsSetWindowPos(st.window, WsPlace::NoTopmost, 0, 0, 0, 0, WsPos::NoMove | WsPos::NoSize | WsPos::NoActivate);
            WsEnableWindow(st.window, false);
        }
        ~SteppedAside() {
            if (!WsIsWindow(st.window)) return;
            WsEnableWindow(st.window, true);
            WsSetWindowPos(st.window, WsPlace::Topmost, 0, 0, 0, 0, WsPos::NoMove | WsPos::NoSize | WsPos::NoActivate);
            WsGlobal().modalBoxes.push_back(st.window);
        }
    };
    bool accepted = true;
    {
        SteppedAside aside(st);
        accepted = st.request->accept(full);
    }
    if (!accepted && st.name && WsIsWindow(st.name) && WsIsWindow(st.window)) {
        WsSetFocus(st.name);
        WsSendMessage(st.name, WsEditMsg::SetSel, 0, -1);
    }
    return accepted;
}

// What to do about a file name that begins with a dot, its blanks before the dot dropped. Nothing but an extension
// (three characters) after the dot (".sav", "  .sav"; the dots that end a name do not count) leaves the file without
// a name; anything else (".Mine", "..sav") makes a name that begins with a dot, blanks before it or not.
std::string dotNameAdvice(const std::string& fromDot, bool blanksBefore) {
    std::string after = fromDot.substr(1);
    const size_t lastKept = after.find_last_not_of('.');
    after.erase(lastKept == std::string::npos ? 0 : lastKept + 1);
    if (after.size() == 3 && after.find('.') == std::string::npos && after.find_first_not_of(' ') != std::string::npos)
        return "Please give the file a name before its extension.";
    if (blanksBefore)
        return "Please give the file a name that does not begin with a dot, with or without blanks before it.";
    return "Please give the file a name that does not begin with a dot.";
}

// OK: the name field opens a folder, filters the list, or names the file chosen (see WsFileDialog.h).
void accept(DialogState& st) {
    std::string typed = nameText(st);
    const size_t first = typed.find_first_not_of(' ');
    const size_t lastChar = typed.find_last_not_of(' ');
    typed = first == std::string::npos ? std::string() : typed.substr(first, lastChar - first + 1);
    if (typed.empty()) {
        box(st, "Please enter a file name.", WsBox::Ok);
        return;
    }

    Resolved r = resolve(st.folder, typed);
    const std::string pattern = st.typedPattern;
    if (hasWildcard(r.lastText)) {
        st.typedPattern = r.lastText;
        if (r.folderExists && navigate(st, r.folder)) {
            setNameText(st, r.lastText);
        } else {
            st.typedPattern = pattern;
            box(st, typed + "\nPath does not exist.\nPlease verify the correct path was given.", WsBox::Ok);
        }
        return;
    }
    std::string shown = typed;
    // A file saved under a name that begins with a dot (".sav", "..sav", ".x.sav", blanks before the dot) is hidden:
    // no file list shows it, so no save dialog writes one. The refusal quotes the field as the user typed it.
    const size_t dotAt = r.lastText.find_first_not_of(' ');
    if (st.request->save && !r.last.empty() && !isFolder(r.folder + r.last) && dotAt != std::string::npos &&
        r.lastText[dotAt] == '.') {
        // The blanks that begin the field were dropped above; those before the name's dot count here all the same.
        const std::string asTyped = nameText(st);
        const size_t separator = asTyped.find_last_of("/\\");
        const size_t nameFrom = separator == std::string::npos ? 0 : separator + 1;
        const bool blanksBefore = dotAt > 0 || asTyped.compare(nameFrom, 1, " ") == 0;
        box(st, asTyped + "\nThe file name is not valid.\n" + dotNameAdvice(r.lastText.substr(dotAt), blanksBefore),
            WsBox::Ok);
        return;
    }
    // The system drops the dots that end a file name: "Panic.Sav." names "Panic.Sav", and "y." names "y", which then
    // takes the default extension as any name without one does.
    if (!r.last.empty() && r.lastText.back() == '.' && r.lastText.find_first_not_of('.') != std::string::npos) {
        const size_t dots = r.lastText.size() - 1 - r.lastText.find_last_not_of('.');
        r.lastText.resize(r.lastText.size() - dots);
        shown.resize(shown.size() - dots);
        const std::string found = r.folderExists ? findEntry(r.folder, r.lastText) : std::string();
        r.last = found.empty() ? WsTextToDiskName(r.lastText) : found;
    }
    const std::string& extension = st.request->defaultExtension;
    if (!r.last.empty() && !isFolder(r.folder + r.last) && r.lastText.find('.') == std::string::npos &&
        !extension.empty()) {
        r.lastText += "." + extension;
        shown += "." + extension;
        const std::string found = r.folderExists ? findEntry(r.folder, r.lastText) : std::string();
        r.last = found.empty() ? WsTextToDiskName(r.lastText) : found;
    }
    const std::string full = r.folder + r.last;

    // The system's limits: the whole path in the system's form, and each name.
    std::string systemForm;
    bool tooLong = !sysToSystemPath(full, systemForm) || systemForm.size() > kWsMaxPathLength;
    for (size_t at = 0; at < full.size() && !tooLong;) {
        const size_t end = std::min(full.find('/', at), full.size());
        tooLong = end - at > kMaxNameLength;
        at = end + 1;
    }
    if (tooLong) {
        box(st, "The file name is too long.", WsBox::Ok);
        return;
    }
    const uint32_t flags = st.request->flags;
    if (r.last.empty() || isFolder(full)) {
        st.typedPattern.clear();
        if (r.folderExists && navigate(st, withSlash(full))) {
            // Another folder keeps the name the user is saving under (or had chosen to open).
            setNameText(st, st.proposedName);
        } else {
            st.typedPattern = pattern;
            box(st, shown + "\nPath does not exist.\nPlease verify the correct path was given.", WsBox::Ok);
        }
        return;
    }
    if (!r.folderExists && (flags & WsFileDialogFlags::PathMustExist)) {
        box(st, shown + "\nPath does not exist.\nPlease verify the correct path was given.", WsBox::Ok);
        return;
    }
    const bool present = exists(full);
    if (!present && (flags & WsFileDialogFlags::FileMustExist)) {
        box(st, shown + "\nFile not found.\nPlease verify the correct file name was given.", WsBox::Ok);
        return;
    }
    if (st.request->accept && !ownerAccepts(st, full)) return;
    if (present && st.request->save && (flags & WsFileDialogFlags::OverwritePrompt) &&
        box(st, shown + " already exists.\nDo you want to replace it?", WsBox::YesNo) != WsBox::AnswerYes)
        return;
    st.chosenPath = full;
    st.chosenFolder = r.folder;
    st.chosen = true;
    st.done = true;
}

void cancel(DialogState& st) {
    st.chosen = false;
    st.done = true;
}

// ---- the window ----

void paintDialog(WsHandle window, DialogState& st) {
    WsPaintInfo info;
    GdiContext* dc = WsBeginPaint(window, info);
    if (!dc) return;
    dc->FillRect(WsGetClientRect(window), GdiBrush::Solid(wslook::kFace));
    for (const auto& [rect, text] : st.labels) wslook::Label(*dc, rect, text, wslook::kBlack);
    dc->FillRect(st.folderLine, GdiBrush::Solid(wslook::kWindow));
    wslook::SunkenFrame(*dc, st.folderLine);
    // The folder's line keeps its end in view: a path too wide loses its start to "...".
    std::string line = WsDiskNameToText(st.folder);
    const GdiFont* font = GdiFont::Stock();
    const int room = int(st.folderLine.Width()) - 6;
    if (font && font->TextWidth(line.data(), line.size()) > room) {
        size_t cut = 0;
        while (cut < line.size() &&
               font->TextWidth("...", 3) + font->TextWidth(line.data() + cut, line.size() - cut) > room)
            ++cut;
        line = "..." + line.substr(cut);
    }
    wslook::Label(*dc, {st.folderLine.left + 3, st.folderLine.top, st.folderLine.right - 3, st.folderLine.bottom},
                  line, wslook::kBlack);
    dc->FillRect(st.nameFrame, GdiBrush::Solid(wslook::kWindow));
    wslook::SunkenFrame(*dc, st.nameFrame);
    WsEndPaint(window, info);
}

bool inDialog(const DialogState& st, WsHandle window) {
    return window && WsGetTopLevel(window) == st.window;
}

intptr_t dialogProc(WsHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message == WsMsg::Create) {
        WsSetUserData(window, reinterpret_cast<intptr_t>(reinterpret_cast<const WsCreateParams*>(lParam)->param));
        return 0;
    }
    DialogState* st = dialogStateOf(window);
    if (!st) return WsDefWindowProc(window, message, wParam, lParam);
    switch (message) {
    case WsMsg::Paint:
        paintDialog(window, *st);
        return 0;
    case WsMsg::EraseBackground:
        return 1;
    case WsMsg::CtlColorEdit:
        if (auto* dc = reinterpret_cast<GdiContext*>(wParam)) {
            dc->SetTextColor(wslook::kBlack);
            dc->SetBackColor(wslook::kWindow);
        }
        return 0;
    case WsMsg::Command: {
        const auto control = WsHandle(lParam);
        const uint32_t code = WsHighWord(wParam);
        if (control == st->ok && code == WsButtonNotify::Clicked) {
            accept(*st);
        } else if (control == st->cancel && code == WsButtonNotify::Clicked) {
            cancel(*st);
        } else if (control == st->folderList && code == WsListNotify::DoubleClick) {
            openSelectedFolder(*st);
        } else if (control == st->fileList && (code == WsListNotify::SelChange || code == WsListNotify::DoubleClick)) {
            std::string text;
            if (WsSendMessage(st->fileList, WsListMsg::GetText, WsSendMessage(st->fileList, WsListMsg::GetCurSel, 0, 0),
                              reinterpret_cast<intptr_t>(&text)) == 0) {
                setNameText(*st, text);
                st->proposedName = text;
            }
            if (code == WsListNotify::DoubleClick) accept(*st);
        } else if (control == st->typeList && code == WsListNotify::SelChange) {
            st->filter = int(WsSendMessage(st->typeList, WsListMsg::GetCurSel, 0, 0));
            st->typedPattern.clear();
            fillLists(*st);
        }
        return 0;
    }
    case WsMsg::Activate:
        // The control that had the focus gets it back (after a message box, for one).
        if (WsLowWord(wParam) == WsActive::Inactive) {
            if (inDialog(*st, WsGetFocus()) && WsGetFocus() != window) st->lastFocus = WsGetFocus();
        } else {
            WsSetFocus(WsIsWindow(st->lastFocus) ? st->lastFocus : st->name ? st->name : st->fileList);
        }
        return 0;
    case WsMsg::Close:
        cancel(*st);
        return 0;
    default:
        break;
    }
    return WsDefWindowProc(window, message, wParam, lParam);
}

void registerClasses() {
    WsRegisterControlClasses();
    if (WsIsClassRegistered(WsFileDialogClass)) return;
    WsClassInfo info;
    info.name = WsFileDialogClass;
    info.procedure = dialogProc;
    info.style = WsClassStyle::HRedraw | WsClassStyle::VRedraw;
    WsRegisterClass(info);
}

WsHandle child(const DialogState& st, const char* className, const std::string& text, const GdiRect& rect,
               uint32_t style = 0) {
    WsCreateInfo ci;
    ci.className = className;
    ci.text = text;
    ci.style = WsStyle::Child | WsStyle::Visible | style;
    ci.rect = rect;
    ci.parent = st.window;
    return WsCreateWindow(ci);
}

// Tab order: the name field, the file types, OK, Cancel, the folders, the files.
void moveFocus(DialogState& st, bool backwards) {
    std::vector<WsHandle> order;
    for (WsHandle h : {st.name, st.typeList, st.ok, st.cancel, st.folderList, st.fileList})
        if (h) order.push_back(h);
    if (order.empty()) return;
    const auto at = std::find(order.begin(), order.end(), WsGetFocus());
    size_t index = at == order.end() ? 0 : size_t(at - order.begin());
    index = at == order.end() ? 0 : (index + (backwards ? order.size() - 1 : 1)) % order.size();
    WsSetFocus(order[index]);
    if (order[index] == st.name) WsSendMessage(st.name, WsEditMsg::SetSel, 0, -1);
}

// The keys the dialog itself takes before its controls: Tab, Enter, Escape.
bool dialogKey(DialogState& st, const WsMessage& m) {
    if (m.message != WsMsg::KeyDown || !inDialog(st, m.window)) return false;
    switch (m.wParam) {
    case WsKey::Tab:
        moveFocus(st, WsGetKeyState(WsKey::Shift) < 0);
        return true;
    case WsKey::Escape:
        cancel(st);
        return true;
    case WsKey::Return: {
        const WsHandle focus = WsGetFocus();
        if (focus == st.cancel)
            cancel(st);
        else if (focus == st.folderList && WsSendMessage(st.folderList, WsListMsg::GetCurSel, 0, 0) >= 0)
            openSelectedFolder(st);
        else
            accept(st);
        return true;
    }
    default:
        return false;
    }
}

void buildDialog(DialogState& st) {
    const int row = wslook::RowHeight();
    const int fieldHeight = row + 6;
    int y = kDialogMargin;
    st.labels.push_back({{kDialogMargin, y, 80, y + fieldHeight}, "Folder:"});
    st.folderLine = {85, y, kClientWidth - kDialogMargin, y + fieldHeight};
    y += fieldHeight + 8;
    const int split = 190;
    st.labels.push_back({{kDialogMargin, y, split, y + row}, "Folders:"});
    st.labels.push_back({{split + kDialogMargin, y, kClientWidth - kDialogMargin, y + row}, "Files:"});
    y += row + 2;
    const int listHeight = kListRows * row + 2;
    st.folderList = child(st, WsListBoxClass, "", {kDialogMargin, y, split, y + listHeight});
    st.fileList =
        child(st, WsListBoxClass, "", {split + kDialogMargin, y, kClientWidth - kDialogMargin, y + listHeight});
    y += listHeight + 12;

    const int fieldLeft = 105, fieldRight = kClientWidth - kDialogMargin - kButtonWidth - 12;
    const int buttonLeft = kClientWidth - kDialogMargin - kButtonWidth;
    st.labels.push_back({{kDialogMargin, y, fieldLeft - 4, y + fieldHeight}, "File name:"});
    st.nameFrame = {fieldLeft, y, fieldRight, y + fieldHeight};
    // The field is white around the control, which sits a little down so that its line looks centred.
    st.name = child(st, kWsEditClass, st.request->fileName,
                    {st.nameFrame.left + 2, st.nameFrame.top + 3, st.nameFrame.right - 2, st.nameFrame.bottom - 1},
                    WsEditStyle::AutoHScroll);
    st.ok = child(st, WsButtonClass, st.request->save ? "Save" : "Open",
                  GdiRect::FromSize(buttonLeft, y + (fieldHeight - kButtonHeight) / 2, kButtonWidth, kButtonHeight),
                  WsButtonStyle::Default);
    y += fieldHeight + 10;

    const int typeRows = std::clamp(int(st.request->filters.size()), 1, 3);
    st.labels.push_back({{kDialogMargin, y, fieldLeft - 4, y + row + 2}, "Files of type:"});
    st.typeList = child(st, WsListBoxClass, "", {fieldLeft, y, fieldRight, y + typeRows * row + 2});
    for (const auto& [description, patterns] : st.request->filters)
        WsSendMessage(st.typeList, WsListMsg::AddString, 0, reinterpret_cast<intptr_t>(description.c_str()));
    WsSendMessage(st.typeList, WsListMsg::SetCurSel, uintptr_t(st.filter), 0);
    st.cancel = child(st, WsButtonClass, "Cancel", GdiRect::FromSize(buttonLeft, y, kButtonWidth, kButtonHeight));
    fillLists(st);
}

int clientHeightFor(const WsFileDialogRequest& request) {
    const int row = wslook::RowHeight();
    const int fieldHeight = row + 6;
    const int typeRows = std::clamp(int(request.filters.size()), 1, 3);
    const int top = kDialogMargin + fieldHeight + 8 + row + 2 + kListRows * row + 2 + 12 + fieldHeight + 10;
    return top + std::max(typeRows * row + 2, kButtonHeight) + kDialogMargin;
}

// What running a dialog changes around it, undone however the run ends (a headless WsWouldBlock too).
struct DialogSession {
    DialogState& st;
    WsHandle owner = 0;
    bool ownerDisabledHere = false;
    WsHandle previous = 0;

    ~DialogSession() {
        WsState& s = WsGlobal();
        gDialogs.erase(std::remove(gDialogs.begin(), gDialogs.end(), &st), gDialogs.end());
        s.modalBoxes.erase(std::remove(s.modalBoxes.begin(), s.modalBoxes.end(), st.window), s.modalBoxes.end());
        if (ownerDisabledHere && WsIsWindow(owner)) WsEnableWindow(owner, true);
        if (WsIsWindow(st.window)) {
            WsSetUserData(st.window, 0);
            WsDestroyWindow(st.window);
        }
        if (WsIsWindow(previous) && WsIsVisible(previous) && WsIsEnabled(previous)) WsSetActiveWindow(previous);
    }
};
}  // namespace

namespace {
WsFileDialogShownHook gShownHook = nullptr;
}

WsFileDialogShownHook WsSetFileDialogShownHook(WsFileDialogShownHook hook) {
    const WsFileDialogShownHook old = gShownHook;
    gShownHook = hook;
    return old;
}

bool WsRunFileDialog(WsFileDialogRequest& request, std::string& chosenPath, std::string& chosenFolder) {
    WsState& s = WsGlobal();
    registerClasses();

    DialogState st;
    st.request = &request;
    st.proposedName = request.fileName;
    st.filter = request.filterIndex >= 1 && size_t(request.filterIndex) <= request.filters.size()
                    ? request.filterIndex - 1
                    : 0;
    std::string start = request.folder;
    if (start.empty() || start[0] != '/') {
        char cwd[4096];
        start = getcwd(cwd, sizeof cwd) ? std::string(cwd) : std::string("/");
    }
    start = withSlash(start);
    while (start != "/" && !isFolder(start)) start = parentOf(start);
    st.folder = start;

    const uint32_t style = WsStyle::Popup | WsStyle::Caption | WsStyle::SysMenu;
    const GdiRect insets = WsInsetsForStyle(style, true);
    const int width = kClientWidth + insets.left + insets.right;
    const int height = clientHeightFor(request) + insets.top + insets.bottom;
    const WsHandle ownerTop = WsGetTopLevel(request.owner);
    GdiRect over{0, 0, WsScreenWidth(), WsScreenHeight()};
    if (ownerTop && WsIsVisible(ownerTop)) over = WsGetWindowRect(ownerTop);
    const int x = std::clamp(int(over.left + (over.Width() - width) / 2), 0, std::max(0, WsScreenWidth() - width));
    const int y = std::clamp(int(over.top + (over.Height() - height) / 2), 0, std::max(0, WsScreenHeight() - height));

    DialogSession session{st};
    session.previous = WsRecord(s.active) ? s.active : ownerTop;
    WsCreateInfo ci;
    ci.className = WsFileDialogClass;
    ci.text = !request.title.empty() ? request.title : request.save ? "Save As" : "Open";
    ci.style = style;
    ci.rect = GdiRect::FromSize(x, y, width, height);
    ci.param = &st;
    ci.topmost = true;
    st.window = WsCreateWindow(ci);
    if (!st.window) return false;
    buildDialog(st);
    gDialogs.push_back(&st);
    if (ownerTop) {
        session.owner = ownerTop;
        session.ownerDisabledHere = !WsEnableWindow(ownerTop, false);
    }
    s.modalBoxes.push_back(st.window);
    WsShowWindow(st.window, WsShow::Show);
    WsSetFocus(st.name ? st.name : st.fileList);
    if (st.name) WsSendMessage(st.name, WsEditMsg::SetSel, 0, -1);
    if (gShownHook) gShownHook(st.window);

    WsMessage m;
    while (!st.done && WsIsWindow(st.window)) {
        if (!WsGetMessage(m)) {
            WsPostQuitMessage(int(m.wParam));   // the caller's loop sees it too
            break;
        }
        if (dialogKey(st, m)) continue;
        WsTranslateMessage(m);
        WsDispatchMessage(m);
    }
    request.filterIndex = st.filter + 1;
    if (!st.done || !st.chosen) return false;
    chosenPath = st.chosenPath;
    chosenFolder = st.chosenFolder;
    return true;
}

WsHandle WsFileDialogPartOf(WsFileDialogPart part) {
    if (gDialogs.empty()) return 0;
    const DialogState& st = *gDialogs.back();
    switch (part) {
    case WsFileDialogPart::Window: return st.window;
    case WsFileDialogPart::FolderList: return st.folderList;
    case WsFileDialogPart::FileList: return st.fileList;
    case WsFileDialogPart::TypeList: return st.typeList;
    case WsFileDialogPart::NameField: return st.name;
    case WsFileDialogPart::OkButton: return st.ok;
    case WsFileDialogPart::CancelButton: return st.cancel;
    }
    return 0;
}

std::string WsFileDialogFolder() { return gDialogs.empty() ? std::string() : gDialogs.back()->folder; }
