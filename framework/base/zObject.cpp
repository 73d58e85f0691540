/*
 * Implements the realised flag and the owned native peer, which is deleted on replacement or
 * destruction.
 */
#include "framework/base/zObject.h"

zRootObject::~zRootObject() = default;

void zRootObject::Open()
{
    Realize();
}

void zRootObject::DeleteNativePeer()
{
}

void zRootObject::Realize()
{
    mRealized = 1;
}

zObject::~zObject()
{
    // Named explicitly, because overrides in derived classes no longer run here.
    zObject::DeleteNativePeer();
}

void zObject::Open()
{
    Realize();
}

void zObject::DeleteNativePeer()
{
    zRootObject* peer = mNativePeer;
    mNativePeer = nullptr; // cleared first, so a peer that looks back finds none
    delete peer;
}

void zObject::Realize()
{
    zRootObject::Realize();
}

bool zObject::HasNativePeer() const
{
    return mNativePeer != nullptr;
}

void zObject::SetNativePeer(zRootObject* peer)
{
    // Without this check, the peer just stored would be deleted below.
    if (peer == mNativePeer) return;
    zRootObject* old = mNativePeer;
    mNativePeer = peer;
    delete old;
}
