#pragma once
// The debugger-output sink: where the framework's diagnostics go (never to a log file).
//
// Text is written to standard error only when the environment variable ORRINDEL_DEBUG is set (to
// anything but "0" or empty). While a DebugOutputCapture exists, text goes to the innermost capture
// instead, whatever the environment says. The trace output (DebugPrint) shows nothing; only a capture sees it.

#include <string>

// Writes one diagnostic text as it stands (callers end their lines with '\n').
void DebugOutput(const char* text);

// Writes one trace text (DebugPrint) to the innermost capture; without a capture the trace goes nowhere.
void DebugTraceOutput(const char* text);

// Collects the debugger output written during its lifetime (tests). Captures nest.
class DebugOutputCapture {
public:
    DebugOutputCapture();
    ~DebugOutputCapture();
    DebugOutputCapture(const DebugOutputCapture&) = delete;
    DebugOutputCapture& operator=(const DebugOutputCapture&) = delete;

    const std::string& Text() const { return mText; }
    void Clear() { mText.clear(); }

private:
    friend void DebugOutput(const char* text);
    friend void DebugTraceOutput(const char* text);
    std::string mText;
    DebugOutputCapture* mOuter;
};
