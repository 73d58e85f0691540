#include "game/shell/FatalErrorText.h"

#include <cstdio>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/zException.h"
#include "framework/base/zFile.h"

std::string FatalErrorText(const zException& exception)
{
    char text[zString::kBufferSize + 64];
    if (exception == exNilPtr) {
        std::snprintf(text, sizeof text, "Out of Memory");
    } else if (exception == "exFileError") {
        if (exception.GetCode() == kErr_FileNotFound)
            std::snprintf(text, sizeof text, "File Not Found: '%s'", gFileErrorName.GetText());
        else
            std::snprintf(text, sizeof text, "File Error: '%s' (%d)", gFileErrorName.GetText(), int(exception.GetCode()));
    } else {
        std::snprintf(text, sizeof text, "Unknown Error");
    }
    std::string shown = std::string(text) + " (" + exception.GetText() + ")";
    // A failure raised as exTrue after preparing the framework alert's texts (a missing data folder) shows them too:
    // the framework alert itself shows nothing on this system.
    if (exception == exTrue && !gAlertTexts[0].IsEmpty()) {
        std::string alert = gAlertTexts[0].GetText();
        if (!gAlertTexts[1].IsEmpty())
            alert += std::string("\n") + gAlertTexts[1].GetText();
        shown = alert + "\n" + shown;
    }
    return shown;
}
