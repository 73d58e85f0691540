#pragma once
// zWindowFileDialogs: the file dialog service of a program with a screen. Each request runs the window system's
// own open or save dialog (platform/ws/WsFileDialog.h), owned by the active window; the request's check is asked
// by the dialog's OK before it closes on a file.
//
// Every dialog starts where the last file chosen in this run was, in whichever dialog it was chosen, as a desktop's
// dialogs do. Before the first choice a dialog starts in the request's folder (the system's form, mapped to the
// machine's folder without regard to case), or in the program's folder when the request has none or it does not
// exist. The chosen file comes back as an absolute POSIX path.
#include <string>

#include "framework/base/FileDialogs.h"

class zWindowFileDialogs : public zFileDialogService {
public:
    bool Run(const zFileDialogRequest& request, std::string& chosenPath) override;

    // The folder of the last file chosen (POSIX, ending in '/'); empty before the first choice.
    const std::string& LastFolder() const { return mLastFolder; }

private:
    std::string mLastFolder;
};
