#include "framework/ui/DialogObserver.h"

namespace {
zDialogObserver* gDialogObserver = nullptr;
}

zDialogObserver* SetDialogObserver(zDialogObserver* observer)
{
    zDialogObserver* old = gDialogObserver;
    gDialogObserver = observer;
    return old;
}

zDialogObserver* GetDialogObserver()
{
    return gDialogObserver;
}

void NotifyDialogShown(const zDialogInfo& info)
{
    if (gDialogObserver != nullptr) gDialogObserver->DialogShown(info);
}
