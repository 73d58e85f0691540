#include "game/shell/ShellHooks.h"

namespace {
ShellHooks sHooks;
}

ShellHooks& shellHooks()
{
    return sHooks;
}

void resetShellHooks()
{
    sHooks = ShellHooks();
}
