/*
 * Covers named exceptions and the error handler that can raise them. An exception is compared by
 * name alone, while its code and context travel along as data. ReportError asks the virtual
 * HandleError for an action number, and that number decides whether the error is cleared, kept,
 * thrown, or turned into a quit or a process exit. The exception context, the quit hook and the
 * count of unhandled quits are process-wide, so tests restore or reset them around their use.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/base/AppHooks.h"
#include "framework/base/zException.h"

TEST(Exception, CodeObjectsHoldTheirNames)
{
    struct Case {
        const zException* object;
        const char* name;
    };
    const Case cases[] = {
        {&exAssert, "exAssert"}, {&exNilPtr, "exNilPtr"},       {&exError, "exError"},      {&exTrue, "exTrue"},
        {&exFalse, "exFalse"},   {&exNotNilPtr, "exNotNilPtr"}, {&exNotError, "exNotError"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(c.object->GetText(), c.name);
        EXPECT_EQ(c.object->GetCode(), 0);
    }
    InitExceptionCodes(); // building them again changes nothing
    EXPECT_STREQ(exNotError.GetText(), "exNotError");
}

TEST(Exception, NamesAloneDecideEquality)
{
    const zException nilPtr("exNilPtr", 0);
    EXPECT_TRUE(nilPtr.Equals(exNilPtr));
    EXPECT_FALSE(nilPtr.Equals(exError));
    EXPECT_TRUE(nilPtr.Differs(exError));
    // Codes 2 and 5 differ, yet the objects are equal. The comparison does respect case, as the
    // "exnilptr" line shows.
    EXPECT_TRUE(zException("exFileError", 2).Equals(zException("exFileError", 5)));
    EXPECT_TRUE(nilPtr.EqualsText("exNilPtr"));
    EXPECT_TRUE(nilPtr.DiffersText("exnilptr"));
    EXPECT_TRUE(nilPtr.EqualsString(zString("exNilPtr")));
    EXPECT_TRUE(nilPtr.DiffersString(zString("exMedia")));
    EXPECT_TRUE(nilPtr == exNilPtr);
    EXPECT_TRUE(nilPtr == "exNilPtr");
    EXPECT_TRUE(nilPtr != exTrue);

    // Through the base's table, as a catch site holding a zString would compare.
    const zString& asString = nilPtr;
    EXPECT_TRUE(asString.IsEqualText("exNilPtr"));
}

TEST(Exception, ThrowSequenceCarriesNameCodeAndContext)
{
    try {
        zString name("exFileError");
        zException exception(name, 5);
        ThrowException(exception);
    } catch (const zException& caught) {
        EXPECT_TRUE(caught.EqualsText("exFileError"));
        EXPECT_EQ(caught.GetCode(), 5);
        // The context was never set here: 1 is the global's value when the exception is built.
        EXPECT_EQ(caught.GetContext(), 1);
    }

    try {
        ThrowException(exTrue);
    } catch (const zException& caught) {
        EXPECT_TRUE(caught.Equals(exTrue));
        EXPECT_NE(&caught, &exTrue); // a copy is thrown
    }

    EXPECT_THROW(ThrowExceptionByName("exMedia"), zException);
}

TEST(Exception, ContextIsReadFromTheGlobalAtEveryConstruction)
{
    EXPECT_EQ(gExceptionContext, 1);
    zException first("exError", 0);
    const int32_t previous = SetExceptionContext(7);
    EXPECT_EQ(previous, 1);
    // A copy takes the global's current context, not its source's: first keeps 1 while copy gets
    // 7. SetContext(3) likewise returns the global's 7, not the 1 that first held.
    zException copy(first);
    EXPECT_EQ(first.GetContext(), 1);
    EXPECT_EQ(copy.GetContext(), 7);
    EXPECT_EQ(first.SetContext(3), 7);
    EXPECT_EQ(first.GetContext(), 3);
    SetExceptionContext(previous);
}

// ---------------------------------------------------------------------------------------------------

namespace {

// Answers a fixed action and records what it was asked.
class ScriptedHandler : public zErrHandler {
public:
    explicit ScriptedHandler(int32_t action) : mAction(action) {}
    int32_t HandleError(int32_t code) override
    {
        mAsked.push_back(code);
        return mAction;
    }
    int32_t mAction;
    std::vector<int32_t> mAsked;
};

int32_t sQuitCalls = 0;
bool sQuitAtOnce = false;
void RecordQuit(bool atOnce)
{
    ++sQuitCalls;
    sQuitAtOnce = atOnce;
}

} // namespace

TEST(ErrHandler, ActionsOnAReportedError)
{
    struct Case {
        int32_t action;
        int32_t errorAfter;
    };
    // Action 0 clears the recorded error, and the other rows keep it, including the unknown
    // numbers 17 and -1. ReportError returns the reported code either way. Action 3 also requests
    // a quit, which is why the quit test below resets the count first.
    const Case cases[] = {{0, 0}, {1, 9}, {3, 9}, {17, 9}, {-1, 9}};
    for (const Case& c : cases) {
        ScriptedHandler handler(c.action);
        EXPECT_EQ(handler.ReportError(9), 9);
        EXPECT_EQ(handler.GetError(), c.errorAfter) << "action " << c.action;
        EXPECT_EQ(handler.mAsked, std::vector<int32_t>{9});
    }
}

TEST(ErrHandler, ActionTwoRaisesErrHandler)
{
    ScriptedHandler handler(2);
    try {
        handler.ReportError(4);
        FAIL() << "nothing thrown";
    } catch (const zException& caught) {
        EXPECT_TRUE(caught.EqualsText("exErrHandler"));
        EXPECT_EQ(caught.GetCode(), 0);
    }
    // The error is recorded before the throw, so it outlives it. The exception itself carries code
    // 0, not the reported 4.
    EXPECT_EQ(handler.GetError(), 4);
}

TEST(ErrHandler, ActionThreeAsksTheApplicationToQuitAtOnce)
{
    ResetUnhandledQuitRequests();
    {
        ScriptedHandler handler(3);
        handler.ReportError(2);
    }
    EXPECT_EQ(GetUnhandledQuitRequests(), 1); // no application installed: only counted

    sQuitCalls = 0;
    const ApplicationQuitHook previous = SetApplicationQuitHook(RecordQuit);
    ScriptedHandler handler(3);
    EXPECT_EQ(handler.ReportError(2), 2);
    EXPECT_EQ(sQuitCalls, 1);
    EXPECT_TRUE(sQuitAtOnce);
    SetApplicationQuitHook(previous);
    // The count stays at 1 because a request that reaches an installed hook is not counted as
    // unhandled.
    EXPECT_EQ(GetUnhandledQuitRequests(), 1);
}

TEST(ErrHandlerDeathTest, ActionFourEndsTheProcessWithAFailureStatus)
{
    // EXPECT_EXIT runs the block in a child process, so ending it does not end the test run. The
    // empty pattern accepts whatever is written to standard error.
    EXPECT_EXIT(
        {
            ScriptedHandler handler(4);
            handler.ReportError(6);
        },
        testing::ExitedWithCode(1), "");
}

TEST(ErrHandler, ReportingOffOnlyRecords)
{
    // Action 2 would throw if the handler were asked, so returning normally already shows that it
    // was not.
    ScriptedHandler handler(2);
    EXPECT_TRUE(handler.GetReporting());
    EXPECT_TRUE(handler.SetReporting(false)); // the earlier value, so nested probes restore it
    EXPECT_FALSE(handler.SetReporting(false));
    EXPECT_EQ(handler.ReportError(9), 9);
    EXPECT_EQ(handler.GetError(), 9);
    EXPECT_TRUE(handler.mAsked.empty());

    handler.SetReporting(true);
    handler.ClearError();
    EXPECT_EQ(handler.GetError(), 0);
}

TEST(ErrHandler, ZeroIsNeverHandled)
{
    // Action 2 makes a wrongly handled zero visible as an exception.
    ScriptedHandler handler(2);
    handler.ReportError(5 * 0);
    EXPECT_TRUE(handler.mAsked.empty());
    EXPECT_EQ(handler.GetError(), 0);
}
