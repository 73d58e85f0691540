#pragma once
// zException: the one thrown type. A zString holding a code name ("exNilPtr", "exFileError", ...) with
// a 32-bit code and a 32-bit context beside it. Catch sites tell failures apart by the name alone.
//
// zErrHandler: base of objects that report numbered native errors; the derived class chooses an action.

#include <cstdint>

#include "framework/base/zString.h"

class zException : public zString {
public:
    zException(const zString& name, int32_t code);
    zException(const char* name, int32_t code);  // the name is taken verbatim
    zException(const zException& other);         // name and code; the context is read afresh
    zException& operator=(const zException& other);
    ~zException() override;

    // ---- virtual operations after zString's ----
    virtual bool EqualsText(const char* name) const;
    virtual bool EqualsString(const zString& name) const;
    virtual bool Equals(const zException& other) const; // names only; codes are not compared
    virtual bool DiffersText(const char* name) const;
    virtual bool DiffersString(const zString& name) const;
    virtual bool Differs(const zException& other) const;

    using zString::Equals;
    using zString::Differs;
    using zString::operator==;
    using zString::operator!=;
    bool operator==(const zException& other) const { return Equals(other); }
    bool operator!=(const zException& other) const { return Differs(other); }
    bool operator==(const char* name) const { return EqualsText(name); }
    bool operator!=(const char* name) const { return DiffersText(name); }

    void SetCode(int32_t code) { mCode = code; }
    int32_t GetCode() const { return mCode; }
    int32_t GetContext() const { return mContext; }
    // Stores a context value in this exception; returns gExceptionContext.
    int32_t SetContext(int32_t value);

    // Constant initialisation of the global code objects.
    constexpr zException(LiteralTag tag, const char* name) : zString(tag, name), mCode(0), mContext(1) {}

private:
    int32_t mCode;
    int32_t mContext;
};

// The context every new exception copies; 1 from load to exit.
extern int32_t gExceptionContext;
// Stores a new gExceptionContext; returns the previous one.
int32_t SetExceptionContext(int32_t value);

// The global code objects, in the order they are built.
extern zException exAssert;
extern zException exNilPtr;
extern zException exError;
extern zException exTrue;
extern zException exFalse;
extern zException exNotNilPtr;
extern zException exNotError;

// (Re)builds the seven code objects: each its own name, code 0. Runs at start-up; safe to call again.
void InitExceptionCodes();

// Throws a copy of the exception. Never returns.
[[noreturn]] void ThrowException(const zException& exception);
// Throws zException(name, 0). Never returns.
[[noreturn]] void ThrowExceptionByName(const char* name);

// ---------------------------------------------------------------------------------------------------
class zErrHandler {
public:
    // The actions HandleError answers.
    enum Action : int32_t {
        kActionClear = 0,  // the last error is set back to 0
        kActionKeep = 1,   // the error stays readable through GetError
        kActionThrow = 2,  // raises "exErrHandler"
        kActionQuit = 3,   // asks the application to quit at once, then returns
        kActionExit = 4,   // ends the process at once with a failure status
    };

    zErrHandler();
    virtual ~zErrHandler();

    virtual int32_t GetError() const;
    virtual void ClearError();
    virtual int32_t HandleError(int32_t code) = 0;

    // Records the code; while reporting is on and the code is not 0, carries out HandleError's action.
    // Returns the code.
    int32_t ReportError(int32_t code);
    // Sets the reporting flag; returns its previous value.
    bool SetReporting(bool on);
    bool GetReporting() const { return mReporting != 0; }

protected:
    int32_t mLastError;
    uint8_t mReporting;
};
