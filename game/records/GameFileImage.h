// GameFileImage: a game file whose bytes live in memory. A saved game is built in one before a single write puts
// it on disk, and read into one whole before any of it is taken, so that the file is checked from end to end
// before the running game changes. Reads and writes move whole items only, as a file's do; the name is the one of
// the file it stands for (errors are reported under it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "game/model/TaggedGameFile.h"

class GameFileImage : public TaggedGameFile {
public:
    GameFileImage() = default;
    explicit GameFileImage(std::vector<uint8_t> bytes) : mBytes(std::move(bytes)) {}

    int32_t Read(void* buffer, int32_t itemSize, int32_t itemCount) override;
    int32_t Write(const void* buffer, int32_t itemSize, int32_t itemCount) override;

    const std::vector<uint8_t>& Bytes() const { return mBytes; }
    size_t Position() const { return mPosition; }
    void SetPosition(size_t position) { mPosition = position < mBytes.size() ? position : mBytes.size(); }
    bool AtEnd() const { return mPosition >= mBytes.size(); }
    // Takes new contents, positioned at the start.
    void AssignBytes(std::vector<uint8_t> bytes)
    {
        mBytes = std::move(bytes);
        mPosition = 0;
    }
    // The image ends at the current position.
    void CutAtPosition() { mBytes.resize(mPosition); }

private:
    std::vector<uint8_t> mBytes;
    size_t mPosition = 0;
};
