/*
 * Builds named exceptions, throws them, and turns numbered errors into actions. An exception is a
 * string whose name identifies it; the code and context travel beside it and take no part in
 * comparisons. A zErrHandler records a number in ReportError and lets the derived class's
 * HandleError decide whether it is cleared, kept, thrown or ends the program. New and copied
 * exceptions take their context from the global gExceptionContext.
 */
#include "framework/base/zException.h"

#include <cstdlib>

#include "framework/base/AppHooks.h"

int32_t gExceptionContext = 1;

// Constant-initialised, so they hold their names before any other static object is built; destroyed at
// exit in the reverse order.
constinit zException exAssert(zException::LiteralTag{}, "exAssert");
constinit zException exNilPtr(zException::LiteralTag{}, "exNilPtr");
constinit zException exError(zException::LiteralTag{}, "exError");
constinit zException exTrue(zException::LiteralTag{}, "exTrue");
constinit zException exFalse(zException::LiteralTag{}, "exFalse");
constinit zException exNotNilPtr(zException::LiteralTag{}, "exNotNilPtr");
constinit zException exNotError(zException::LiteralTag{}, "exNotError");

// Assigns into the existing objects, so references to them stay valid; the context of each becomes
// the current gExceptionContext.
void InitExceptionCodes()
{
    exAssert = zException("exAssert", 0);
    exNilPtr = zException("exNilPtr", 0);
    exError = zException("exError", 0);
    exTrue = zException("exTrue", 0);
    exFalse = zException("exFalse", 0);
    exNotNilPtr = zException("exNotNilPtr", 0);
    exNotError = zException("exNotError", 0);
}

namespace {
// Builds the code objects at start-up.
[[maybe_unused]] const bool sExceptionCodesBuilt = (InitExceptionCodes(), true);
} // namespace

// ---------------------------------------------------------------------------------------------------
// zException

zException::zException(const zString& name, int32_t code) : zString(name), mCode(code), mContext(gExceptionContext)
{
}

zException::zException(const char* name, int32_t code) : zString(), mCode(code), mContext(gExceptionContext)
{
    // AssignText takes the name as it is, so a percent sign in it is not read as a format.
    AssignText(name);
}

zException::zException(const zException& other) : zString(other), mCode(other.mCode), mContext(gExceptionContext)
{
}

zException& zException::operator=(const zException& other)
{
    zString::operator=(other);
    mCode = other.mCode;
    // As in the copy constructor, the context is not the source's: copying an exception made under
    // context 1 while the global is 5 gives 5.
    mContext = gExceptionContext;
    return *this;
}

zException::~zException() = default;

bool zException::EqualsText(const char* name) const
{
    return IsEqualText(name);
}

bool zException::EqualsString(const zString& name) const
{
    return IsEqual(name);
}

bool zException::Equals(const zException& other) const
{
    return IsEqual(other);
}

bool zException::DiffersText(const char* name) const
{
    return !EqualsText(name);
}

bool zException::DiffersString(const zString& name) const
{
    return !EqualsString(name);
}

bool zException::Differs(const zException& other) const
{
    return !Equals(other);
}

int32_t zException::SetContext(int32_t value)
{
    mContext = value;
    return gExceptionContext;
}

int32_t SetExceptionContext(int32_t value)
{
    const int32_t previous = gExceptionContext;
    gExceptionContext = value;
    return previous;
}

void ThrowException(const zException& exception)
{
    // The thrown object is a plain zException, even when the argument is of a derived class.
    throw zException(exception);
}

void ThrowExceptionByName(const char* name)
{
    ThrowException(zException(name, 0));
}

// ---------------------------------------------------------------------------------------------------
// zErrHandler

zErrHandler::zErrHandler() : mLastError(0), mReporting(1) {}

zErrHandler::~zErrHandler() = default;

int32_t zErrHandler::GetError() const
{
    return mLastError;
}

void zErrHandler::ClearError()
{
    mLastError = 0;
}

int32_t zErrHandler::ReportError(int32_t code)
{
    // Stored before HandleError runs, so the number can still be read through GetError when
    // HandleError throws. A code of 0 also overwrites an earlier error.
    mLastError = code;
    if (mReporting == 0 || code == 0) {
        return code;
    }
    switch (HandleError(code)) {
    case kActionClear:
        mLastError = 0;
        break;
    case kActionKeep:
        break;
    case kActionThrow:
        // No break is needed: the call is declared noreturn, so control can't fall into the quit
        // case.
        ThrowExceptionByName("exErrHandler");
    case kActionQuit:
        MarkRunFailed();
        RequestApplicationQuit(true);
        break;
    case kActionExit:
        // A fatal error ends the process; it is not reported as success.
        std::exit(EXIT_FAILURE);
    // An action outside the enum acts like kActionKeep.
    default:
        break;
    }
    return code;
}

bool zErrHandler::SetReporting(bool on)
{
    const bool previous = mReporting != 0;
    mReporting = on ? 1 : 0;
    return previous;
}
