#pragma once
// zGraphic: an element that draws itself on a drawing port and follows the port's focus: Begin when the port is
// focused, End when it is unfocused. An item attached to a port given explicitly is fixed and stays attached; a
// non-fixed item attaches itself to the current port when drawn and detaches when that port's drawing ends.
// The item links into its port's element list through its own embedded node, without allocating.
#include <cstdint>

#include "framework/base/zList.h"

class zPort;

class zGraphic {
public:
    // With a port: attached to it (its drawing port) and fixed; begun at once when that port is current.
    explicit zGraphic(zPort* port = nullptr);
    // Detaches first.
    virtual ~zGraphic();
    zGraphic(const zGraphic&) = delete;
    zGraphic& operator=(const zGraphic&) = delete;

    // ---- virtual operations, in this order ----
    // Unless fixed, attaches to the current port. Items that draw call their own drawing instead.
    virtual void Draw();
    virtual void OnCreate() {}
    virtual void OnDestroy() {}
    virtual void Begin();
    // Nothing when not begun. The count of Begins down by one; at 0 not begun, and unless fixed, detached.
    virtual void End();

    // Attaches to the port (null: detaches) and fixes the item to it (not fixed with null).
    void SetPort(zPort* port);
    // Detaches, then attaches to the port's drawing port; begins at once when that port is current.
    void AttachTo(zPort* port);
    // Leaves the port's element list; a begun item ends once (as if fixed, so it does not detach again); not
    // fixed afterwards.
    void Detach();

    zPort* GetPort() const { return mPort; }
    bool IsBegun() const { return mBegun != 0; }
    int16_t GetNesting() const { return mNesting; }
    bool IsFixed() const { return mFixed != 0; }
    zListNode* GetLink() { return &mLink; }

protected:
    zListNode mLink;
    zPort* mPort = nullptr;
    uint8_t mBegun = 0;
    int16_t mNesting = 0;
    uint8_t mFixed = 0;
};
