#pragma once
// zApplicationMenuBar: the application's bar, on the application's command table. It is loaded from the
// application's empty menu reference (no native menu) and holds the main bar's "file" menu. Its activation only
// enables or greys its menus; it does not call back into the application.
#include "framework/ui/zMenuBar.h"

class zApplicationMenuBar : public zMenuBar {
public:
    explicit zApplicationMenuBar(zCommandTable* table);

    // Every menu enabled; active.
    void Activate() override;
    // Every menu greyed; not active.
    void Deactivate() override;
};
