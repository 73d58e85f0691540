/*
 * Loads mouse cursors through a replaceable cursor system and swaps them in and out as the current
 * one. Each zCursor constructor obtains a handle or throws, Show and Restore exchange it with the
 * cursor it replaced, and Destroy gives it back. Handle 0 means no cursor throughout. Until a
 * system is installed, a headless one answers from its own tables.
 */
#include "framework/graphics/zCursor.h"

#include <cstring>

#include "framework/base/zException.h"

namespace {

zHeadlessCursors& Headless()
{
    static zHeadlessCursors cursors;
    return cursors;
}

zCursorSystem* gCursorSystem = nullptr;

// Folds ASCII letters only, which makes name lookup ignore case; null becomes an empty name.
std::string Folded(const char* name)
{
    std::string s = name != nullptr ? name : "";
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    return s;
}

}  // namespace

zCursorSystem& GetCursorSystem()
{
    return gCursorSystem != nullptr ? *gCursorSystem : Headless();
}

void SetCursorSystem(zCursorSystem* system)
{
    gCursorSystem = system;
}

// ---------------------------------------------------------------------------------------------------
zHeadlessCursors::zHeadlessCursors()
{
    // The order matters: these names take handles 1 to 4, which LoadStandard returns as constants
    // and LoadNamed skips, so "arrow" is found by name only if it was also registered.
    for (const char* name : {"arrow", "ibeam", "cross", "wait"}) mNames[mNext++] = name;
    mCurrent = 1;
}

zCursorHandle zHeadlessCursors::Register(const std::string& name, int32_t number)
{
    const zCursorHandle handle = mNext++;
    mNames[handle] = Folded(name.c_str());
    // Number 0 means unnumbered. A number registered twice leads to the later cursor, whereas a
    // repeated name finds the earlier one, since LoadNamed walks the handles upwards.
    if (number != 0) mNumbers[number] = handle;
    return handle;
}

zCursorHandle zHeadlessCursors::LoadNamed(const char* name)
{
    const std::string wanted = Folded(name);
    for (const auto& [handle, known] : mNames) {
        if (handle > 4 && known == wanted) return handle;
    }
    return 0;
}

zCursorHandle zHeadlessCursors::LoadNumbered(int32_t number)
{
    auto it = mNumbers.find(number);
    return it == mNumbers.end() ? 0 : it->second;
}

zCursorHandle zHeadlessCursors::LoadStandard(Standard which)
{
    switch (which) {
    case kArrow: return 1;
    case kIBeam: return 2;
    case kCross: return 3;
    // The enumerator's value is 5, but the handle is 4, the fourth name registered by the
    // constructor.
    case kWait: return 4;
    }
    return 0;
}

zCursorHandle zHeadlessCursors::SetCurrent(zCursorHandle cursor)
{
    const zCursorHandle previous = mCurrent;
    mCurrent = cursor;
    return previous;
}

bool zHeadlessCursors::Destroy(zCursorHandle cursor)
{
    if (cursor == 0) return false;
    ++mDestroyed;
    return true;
}

std::string zHeadlessCursors::NameOf(zCursorHandle cursor) const
{
    auto it = mNames.find(cursor);
    return it == mNames.end() ? std::string() : it->second;
}

// ---------------------------------------------------------------------------------------------------
zCursor::zCursor(const char* name)
{
    mCursor = GetCursorSystem().LoadNamed(name);
    if (mCursor == 0) ThrowException(exNilPtr);
    mLoaded = 1;
}

zCursor::zCursor(int32_t standard)
{
    zCursorSystem::Standard which;
    switch (standard) {
    case 1:
    case 4: which = zCursorSystem::kArrow; break;
    case 2: which = zCursorSystem::kIBeam; break;
    case 3: which = zCursorSystem::kCross; break;
    case 5: which = zCursorSystem::kWait; break;
    // No cursor has been chosen on this path, so the throw must leave the constructor before which
    // is read.
    default: ThrowException(exNilPtr);
    }
    mCursor = GetCursorSystem().LoadStandard(which);
    if (mCursor == 0) ThrowException(exNilPtr);
    mLoaded = 1;
}

zCursor::zCursor(const zMediaRef& ref)
{
    zCursorSystem& system = GetCursorSystem();
    mCursor = ref.HasName() ? system.LoadNamed(ref.GetName()) : system.LoadNumbered(ref.GetId());
    // A name that isn't found falls back to the reference's number, unless that is 0.
    if (mCursor == 0 && ref.HasName() && ref.GetId() != 0) mCursor = system.LoadNumbered(ref.GetId());
    if (mCursor == 0) ThrowException(exNilPtr);
    mLoaded = 1;
}

void zCursor::Show()
{
    // Only one previous cursor is kept, so pair each Show with a Restore before the next Show.
    mPrevious = GetCursorSystem().SetCurrent(mCursor);
}

void zCursor::Restore()
{
    if (mPrevious == 0) return;
    GetCursorSystem().SetCurrent(mPrevious);
    mPrevious = 0;
}

void zCursor::Release()
{
    if (mLoaded) Destroy();
}

void zCursor::Destroy()
{
    // On refusal the throw comes before the fields are cleared, so the object keeps its handle and
    // its loaded flag.
    if (!GetCursorSystem().Destroy(mCursor)) ThrowException(exFalse);
    mCursor = 0;
    mLoaded = 0;
}
