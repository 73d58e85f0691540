#pragma once
// The sound effects the controls play (a button's press and release), for tests: a sounds file installed as the
// game's (gSoundFile, gSoundResources) with an 11 kHz player (gSoundPlayer) and the effect cache emptied. Remove
// puts none back and lets the file go.
#include <memory>
#include <utility>

#include "framework/base/zFile.h"
#include "framework/base/zResourceFile.h"
#include "framework/graphics/SoundEffects.h"

class TestSounds {
public:
    // The sounds file the zFile names.
    void Install(std::unique_ptr<zFile> file)
    {
        mFile = std::move(file);
        mResources = std::make_unique<zResourceFile>(*mFile);
        mPlayer = std::make_unique<zDigitalSoundPlayer>(11000, 0);
        gSoundFile = mFile.get();
        gSoundResources = mResources.get();
        gSoundPlayer = mPlayer.get();
        ResetSoundCache();
    }
    void Remove()
    {
        gSoundFile = nullptr;
        gSoundResources = nullptr;
        gSoundPlayer = nullptr;
        ResetSoundCache();
        mPlayer.reset();
        mResources.reset();
        mFile.reset();
    }

private:
    std::unique_ptr<zFile> mFile;
    std::unique_ptr<zResourceFile> mResources;
    std::unique_ptr<zDigitalSoundPlayer> mPlayer;
};
