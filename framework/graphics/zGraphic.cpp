/*
 * Ties a drawn element to a port and counts its Begin and End calls. SetPort and Draw both go
 * through AttachTo, which leaves the old port first. When the count falls to 0, End detaches an
 * item that is not fixed.
 */
#include "framework/graphics/zGraphic.h"

#include "framework/graphics/zPort.h"

zGraphic::zGraphic(zPort* port) : mLink(this)
{
    if (port != nullptr) SetPort(port);
}

zGraphic::~zGraphic()
{
    Detach();
}

void zGraphic::Draw()
{
    if (!mFixed) AttachTo(gCurrentPort);
}

void zGraphic::Begin()
{
    ++mNesting;
    mBegun = 1;
}

void zGraphic::End()
{
    if (!mBegun) return;
    --mNesting;
    if (mNesting <= 0) {
        mNesting = 0;
        mBegun = 0;
        if (!mFixed) Detach();
    }
}

void zGraphic::SetPort(zPort* port)
{
    AttachTo(port);
    mFixed = port != nullptr ? 1 : 0;
}

void zGraphic::AttachTo(zPort* port)
{
    Detach();
    zPort* target = port != nullptr ? port->DrawingPort() : nullptr;
    if (target == nullptr) return;
    mPort = target;
    target->AttachGraphic(this);
    if (target->IsCurrent()) Begin();
}

void zGraphic::Detach()
{
    if (mPort != nullptr) {
        mPort->DetachGraphic(this);
        mPort = nullptr;
    }
    if (mBegun) {
        const uint8_t fixed = mFixed;
        // Held at 1 so that End does not call Detach again from inside this one.
        mFixed = 1;
        End();
        mFixed = fixed;
    }
    mFixed = 0;
}
