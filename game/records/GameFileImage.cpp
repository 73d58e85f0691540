/*
 * Copies items between a caller's buffer and a byte vector at one shared position, and reports the
 * number moved through SetLastCount, since the result is kErr_None either way.
 */
#include "game/records/GameFileImage.h"

#include <algorithm>
#include <cstring>

int32_t GameFileImage::Read(void* buffer, int32_t itemSize, int32_t itemCount)
{
    SetLastCount(0);
    if (itemSize <= 0 || itemCount <= 0)
        return kErr_None;
    const size_t left = mBytes.size() - mPosition;
    // Division drops a partial item: with 10 bytes left and items of 4, two are copied and 2 bytes
    // stay unread.
    const size_t items = std::min(left / static_cast<size_t>(itemSize), static_cast<size_t>(itemCount));
    const size_t bytes = items * static_cast<size_t>(itemSize);
    if (bytes > 0)
        std::memcpy(buffer, mBytes.data() + mPosition, bytes);
    mPosition += bytes;
    SetLastCount(static_cast<int32_t>(items));
    return kErr_None;
}

int32_t GameFileImage::Write(const void* buffer, int32_t itemSize, int32_t itemCount)
{
    SetLastCount(0);
    if (itemSize <= 0 || itemCount <= 0)
        return kErr_None;
    const size_t bytes = static_cast<size_t>(itemSize) * static_cast<size_t>(itemCount);
    const uint8_t* data = static_cast<const uint8_t*>(buffer);
    if (mPosition == mBytes.size())
        mBytes.insert(mBytes.end(), data, data + bytes);
    else {
        // Growing only past the end keeps the bytes that follow a shorter overwrite.
        if (mPosition + bytes > mBytes.size())
            mBytes.resize(mPosition + bytes);
        std::memcpy(mBytes.data() + mPosition, data, bytes);
    }
    mPosition += bytes;
    SetLastCount(itemCount);
    return kErr_None;
}
