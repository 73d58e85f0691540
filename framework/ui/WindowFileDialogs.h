#pragma once
// zWindowFileDialogs: the file dialog service of a program with a screen. Each request runs the window system's
// own open or save dialog (platform/ws/WsFileDialog.h), owned by the active window.
//
// The request's folder (the system's form) is mapped to the machine's folder without regard to case; a request
// without one starts where the last chosen file was (at first the program's folder), and a folder that does not
// exist gives way to the program's folder. The chosen file comes back as an absolute POSIX path.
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
