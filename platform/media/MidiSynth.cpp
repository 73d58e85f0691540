#include "platform/media/MidiSynth.h"

#include <dlfcn.h>
#include <fluidsynth.h>

#include <map>

namespace {

void QuietLog(int, const char*, void*) {}

void SilenceFluidLogs()
{
    static bool done = false;
    if (done) return;
    done = true;
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, QuietLog, nullptr);
}

// FluidSynth may be built with OpenMP. A parallel section entered from the thread that renders would bring up a
// team of worker threads, which spin between the calls of a program that renders a little at a time. The synth
// renders on one core (synth.cpu-cores 1), and the OpenMP runtime, when FluidSynth brought one, is told that the
// threads that make and drive the synthesizer (the main thread, or a tool's) work alone, so no team forms.
void OneOpenMpThread()
{
    using SetNumThreads = void (*)(int);
    using SetDynamic = void (*)(int);
    if (auto setThreads = reinterpret_cast<SetNumThreads>(dlsym(RTLD_DEFAULT, "omp_set_num_threads"))) setThreads(1);
    if (auto setDynamic = reinterpret_cast<SetDynamic>(dlsym(RTLD_DEFAULT, "omp_set_dynamic"))) setDynamic(0);
}

fluid_settings_t* AsSettings(void* p) { return static_cast<fluid_settings_t*>(p); }
fluid_synth_t* AsSynth(void* p) { return static_cast<fluid_synth_t*>(p); }
fluid_player_t* AsPlayer(void* p) { return static_cast<fluid_player_t*>(p); }

} // namespace

std::shared_ptr<MidiSynth> MidiSynth::Get(const std::string& soundFont, uint32_t rate)
{
    static std::weak_ptr<MidiSynth> cached;
    if (auto synth = cached.lock(); synth && synth->mFont == soundFont && synth->mRate == rate) return synth;
    if (soundFont.empty() || rate == 0) return nullptr;
    SilenceFluidLogs();
    OneOpenMpThread();
    std::shared_ptr<MidiSynth> synth(new MidiSynth());
    synth->mSettings = new_fluid_settings();
    if (!synth->mSettings) return nullptr;
    fluid_settings_setnum(AsSettings(synth->mSettings), "synth.sample-rate", static_cast<double>(rate));
    fluid_settings_setint(AsSettings(synth->mSettings), "synth.threadsafe-api", 0);
    fluid_settings_setint(AsSettings(synth->mSettings), "synth.cpu-cores", 1);
    fluid_settings_setstr(AsSettings(synth->mSettings), "player.timing-source", "sample");
    fluid_settings_setint(AsSettings(synth->mSettings), "synth.lock-memory", 0);
    // The game's tracks are small pieces: without the effects units and with a modest number of voices the music
    // costs a fraction of the processor time while the player thinks.
    fluid_settings_setint(AsSettings(synth->mSettings), "synth.chorus.active", 0);
    fluid_settings_setint(AsSettings(synth->mSettings), "synth.reverb.active", 0);
    fluid_settings_setint(AsSettings(synth->mSettings), "synth.polyphony", 64);
    synth->mSynth = new_fluid_synth(AsSettings(synth->mSettings));
    if (!synth->mSynth) return nullptr;
    if (fluid_synth_sfload(AsSynth(synth->mSynth), soundFont.c_str(), 1) == FLUID_FAILED) return nullptr;
    synth->mRate = rate;
    synth->mFont = soundFont;
    cached = synth;
    return synth;
}

MidiSynth::~MidiSynth()
{
    if (mSynth) delete_fluid_synth(AsSynth(mSynth));
    if (mSettings) delete_fluid_settings(AsSettings(mSettings));
}

void MidiSynth::Render(float* stereo, uint32_t frames)
{
    fluid_synth_write_float(AsSynth(mSynth), static_cast<int>(frames), stereo, 0, 2, stereo, 1, 2);
}

void MidiSynth::AllSoundOff()
{
    fluid_synth_all_sounds_off(AsSynth(mSynth), -1);
}

void MidiSynth::Reset()
{
    fluid_synth_system_reset(AsSynth(mSynth));
}

MidiSequence::MidiSequence(std::shared_ptr<MidiSynth> synth, const std::vector<uint8_t>& smf)
    : mSynth(std::move(synth)), mBytes(smf)
{
    if (!mSynth || mBytes.empty()) return;
    mPlayer = new_fluid_player(AsSynth(mSynth->Handle()));
    if (!mPlayer) return;
    if (fluid_player_add_mem(AsPlayer(mPlayer), mBytes.data(), mBytes.size()) != FLUID_OK) {
        delete_fluid_player(AsPlayer(mPlayer));
        mPlayer = nullptr;
    }
}

MidiSequence::~MidiSequence()
{
    if (mPlayer) {
        fluid_player_stop(AsPlayer(mPlayer));
        delete_fluid_player(AsPlayer(mPlayer));
    }
    if (mSynth && mSynth->Owner() == this) {
        mSynth->AllSoundOff();
        mSynth->SetOwner(nullptr);
    }
}

void MidiSequence::Play()
{
    if (!mPlayer) return;
    if (mSynth->Owner() != this) {
        // The synthesizer outlives the sequences it plays: a new one starts from the state a fresh synthesizer
        // has (programs, controllers and pitch bends of the last piece would otherwise carry over).
        mSynth->Reset();
        mSynth->SetOwner(this);
    }
    fluid_player_play(AsPlayer(mPlayer));
}

void MidiSequence::Stop()
{
    if (!mPlayer) return;
    fluid_player_stop(AsPlayer(mPlayer));
    if (mSynth->Owner() == this) mSynth->AllSoundOff();
}

void MidiSequence::Rewind()
{
    if (mPlayer) fluid_player_seek(AsPlayer(mPlayer), 0);
}

bool MidiSequence::IsDone() const
{
    return !mPlayer || fluid_player_get_status(AsPlayer(mPlayer)) == FLUID_PLAYER_DONE;
}

std::vector<float> RenderMidiFile(const std::vector<uint8_t>& smf, const std::string& soundFont, uint32_t rate,
                                  uint32_t maxSeconds)
{
    std::vector<float> out;
    auto synth = MidiSynth::Get(soundFont, rate);
    if (!synth) return out;
    MidiSequence sequence(synth, smf);
    if (!sequence.IsValid()) return out;
    sequence.Play();
    const uint32_t block = 512;
    const uint64_t limit = static_cast<uint64_t>(maxSeconds) * rate;
    std::vector<float> buffer(block * 2);
    for (uint64_t done = 0; done < limit; done += block) {
        synth->Render(buffer.data(), block);
        out.insert(out.end(), buffer.begin(), buffer.end());
        if (sequence.IsDone()) break;
    }
    sequence.Stop();
    return out;
}
