#include "game/shell/FatalErrorText.h"

#include <cstdio>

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
    return std::string(text) + " (" + exception.GetText() + ")";
}
