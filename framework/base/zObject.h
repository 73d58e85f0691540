// Roots of the framework's realisable objects: a realised ("alive") flag, and for zObject
// an owned platform peer.
#pragma once

#include <cstdint>

class zRootObject {
public:
    constexpr zRootObject() = default;
    virtual ~zRootObject();

    zRootObject(const zRootObject&) = delete;
    zRootObject& operator=(const zRootObject&) = delete;

    // ---- virtual operations, in this order ----
    virtual void Open();             // calls Realize
    virtual void DeleteNativePeer(); // nothing here
    virtual void Realize();          // sets the realised flag

    bool IsAlive() const { return mRealized != 0; }

protected:
    uint8_t mRealized = 0;
};

class zObject : public zRootObject {
public:
    constexpr zObject() = default;
    ~zObject() override; // deletes the peer

    void Open() override;
    // Deletes the peer when there is one and clears the pointer.
    void DeleteNativePeer() override;
    void Realize() override;
    virtual bool HasNativePeer() const;
    // The object owns the peer from now on; a different peer it held before is deleted.
    virtual void SetNativePeer(zRootObject* peer);

    zRootObject* GetNativePeer() const { return mNativePeer; }

private:
    zRootObject* mNativePeer = nullptr;
};
