/*
 * Asks the one installed source anew on each call, using the start side when there is none or its
 * answer is out of range.
 */
#include "framework/ui/SideTheme.h"

namespace {

SideThemeSource sSource = nullptr;

}  // namespace

uint32_t CurrentSideTheme()
{
    if (sSource == nullptr) return kStartSideTheme;
    const uint32_t side = sSource();
    return side < kSideThemeSides ? side : kStartSideTheme;
}

SideThemeSource SetSideThemeSource(SideThemeSource source)
{
    const SideThemeSource previous = sSource;
    sSource = source;
    return previous;
}
