/*
 * Turns the engine's voices into SDL2_mixer channels. Start fetches decoded samples through
 * ChunkFor, which caches them per clip and pitch, reserves a channel and plays; Stop cuts a voice
 * off, while Finish hands its channel to the draining list to play out. Update has to be called
 * regularly: it moves loops that began mid-clip on to their full chunk, clears drained channels
 * and frees the samples of expired clips. The mixer reads samples while they play, so chunks are
 * freed only once nothing sounds from them. Open comes before constructing a device, and Close
 * after destroying it.
 */
#include "platform/audio/mixer_audio_device.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_engine.h"
#include "platform/core/log.h"
#include "platform/core/run_modules.h"

namespace platform {

namespace {
// Process-wide, because the mixer is. The constructor reads it once for format and channel count,
// so a device made before Open keeps the default values.
bool g_open = false;
constexpr int kInitialChannels = 16;
}  // namespace

bool MixerAudioDevice::Open() {
    if (g_open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("audio: no audio device (", SDL_GetError(), "); sounds stay silent");
        return false;
    }
    // A decoder that is missing shows up later as a clip that fails to load.
    Mix_Init(MIX_INIT_OGG | MIX_INIT_OPUS);
    // A failure here undoes the two steps above, so a later Open starts from scratch.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning("audio: cannot open the mixer (", Mix_GetError(), "); sounds stay silent");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kInitialChannels);
    g_open = true;
    return true;
}

// Undoes Open in reverse order. A second call does nothing.
void MixerAudioDevice::Close() {
    if (!g_open) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
}

bool MixerAudioDevice::IsOpen() { return g_open; }

MixerAudioDevice::MixerAudioDevice() {
    int channels = 2;
    Uint16 format = MIX_DEFAULT_FORMAT;
    // The byte size of one frame across its channels: 16-bit stereo gives 16 / 8 * 2 = 4. Offsets
    // and resampling count in these units.
    if (g_open && Mix_QuerySpec(&frequency_, &format, &channels)) {
        frameBytes_ = SDL_AUDIO_BITSIZE(format) / 8 * channels;
        s16_ = format == AUDIO_S16SYS;
    }
    // Passing -1 asks for the current channel count without changing it, so reserved_ has one flag
    // per mixer channel.
    reserved_.assign(g_open ? static_cast<size_t>(Mix_AllocateChannels(-1)) : 0, false);
}

MixerAudioDevice::~MixerAudioDevice() {
    // Silence comes first, then the partial chunks, then the clips whose samples those partials
    // point into.
    if (g_open) Mix_HaltChannel(-1);
    for (auto& [id, v] : voices_)
        if (v.partial) Mix_FreeChunk(v.partial);
    for (auto& d : draining_)
        if (d.partial) Mix_FreeChunk(d.partial);
    for (auto& [id, c] : clips_) {
        if (c.chunk) Mix_FreeChunk(c.chunk);
        for (auto& [k, p] : c.pitched) Mix_FreeChunk(p);
    }
}

void MixerAudioDevice::Prepare(const std::shared_ptr<AudioClip>& clip) {
    if (clip) ChunkFor(clip, 1.0f);
}

// Returns a chunk owned by clips_, so callers must not free it; null means the voice stays silent.
// A failed decode keeps its entry with a null chunk, which is why the file isn't read again on the
// next call.
Mix_Chunk* MixerAudioDevice::ChunkFor(const std::shared_ptr<AudioClip>& clip, float pitch) {
    if (!g_open || !clip || clip->file().empty()) return nullptr;
    auto [it, fresh] = clips_.try_emplace(clip->GetInstanceID());
    Decoded& d = it->second;
    if (fresh) {
        d.clip = Ref<AudioClip>(clip.get());
        if (std::optional<std::vector<uint8_t>> bytes = AudioClip::ReadForDecoding(clip->file())) {
            SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
            d.chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        } else {
            // Replaces whatever error SDL held before, so the warning below gives the right
            // reason.
            Mix_SetError("cannot read the file");
        }
        // Logged once; the clip then stays silent on this device.
        if (!d.chunk) Log::Warning("audio: cannot decode ", clip->file(), ": ", Mix_GetError());
    }
    if (!d.chunk) return nullptr;
    // Rounding to hundredths limits the number of cached copies: 1.257 shares key 126 with 1.26,
    // and 1.004 becomes 100, the original chunk.
    const int key = static_cast<int>(std::lround(pitch * 100.0f));
    if (key == 100 || !s16_) return d.chunk;
    auto& p = d.pitched[key];
    if (!p) p = Resample(d.chunk, key / 100.0f);
    // When resampling fails, the clip is still heard, at its normal pitch.
    return p ? p : d.chunk;
}

// Linear resampling of interleaved 16-bit frames: a pitch of 2 plays twice as fast, an octave up.
Mix_Chunk* MixerAudioDevice::Resample(const Mix_Chunk* source, float pitch) const {
    const int channels = frameBytes_ / 2;
    const int64_t frames = source->alen / frameBytes_;
    // One second at 44100 Hz becomes 22050 frames at pitch 2 and 88200 at pitch 0.5.
    const int64_t outFrames = static_cast<int64_t>(std::floor(frames / pitch));
    if (channels <= 0 || frames < 2 || outFrames < 1 || outFrames * frameBytes_ > 0x7fffffff) return nullptr;
    const auto* in = reinterpret_cast<const Sint16*>(source->abuf);
    // Allocated with SDL's allocator because the mixer later releases the buffer with SDL_free.
    auto* out = static_cast<Sint16*>(SDL_malloc(static_cast<size_t>(outFrames * frameBytes_)));
    if (!out) return nullptr;
    for (int64_t i = 0; i < outFrames; ++i) {
        // Output frame 3 at pitch 1.5 reads position 4.5, the even mix of input frames 4 and 5.
        // The index clamps keep the last frames inside the input.
        const double pos = i * static_cast<double>(pitch);
        const int64_t i0 = std::min<int64_t>(static_cast<int64_t>(pos), frames - 1);
        const int64_t i1 = std::min<int64_t>(i0 + 1, frames - 1);
        const double f = pos - i0;
        for (int c = 0; c < channels; ++c) {
            const double s = in[i0 * channels + c] * (1.0 - f) + in[i1 * channels + c] * f;
            out[i * channels + c] = static_cast<Sint16>(std::lround(s));
        }
    }
    // The chunk takes the buffer itself, not a copy, so it is freed here only if this call fails.
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(out), static_cast<Uint32>(outFrames * frameBytes_));
    if (!chunk) {
        SDL_free(out);
        return nullptr;
    }
    chunk->allocated = 1;  // the mixer frees the samples with the chunk
    return chunk;
}

// A channel must be both unreserved and quiet. The flag covers a voice whose partial run has ended
// but whose loop Update hasn't started yet; the playing test covers draining channels, which are
// no longer reserved. When none fits, the count grows, 16 to 32 to 64, and the scan repeats; -1
// means the mixer gave no more.
int MixerAudioDevice::FreeChannel() {
    for (;;) {
        for (size_t ch = 0; ch < reserved_.size(); ++ch)
            if (!reserved_[ch] && !Mix_Playing(static_cast<int>(ch))) {
                reserved_[ch] = true;
                return static_cast<int>(ch);
            }
        const int grown = std::max<int>(kInitialChannels, static_cast<int>(reserved_.size()) * 2);
        const int now = Mix_AllocateChannels(grown);
        if (now <= static_cast<int>(reserved_.size())) return -1;
        reserved_.resize(static_cast<size_t>(now), false);
    }
}

// Halts before freeing the partial chunk, then resets the voice so that a second call finds
// nothing to free. Removing the map entry is left to the caller.
void MixerAudioDevice::Release(Voice& v, bool halt) {
    if (v.channel >= 0) {
        if (halt) Mix_HaltChannel(v.channel);
        reserved_[static_cast<size_t>(v.channel)] = false;
    }
    if (v.partial) Mix_FreeChunk(v.partial);
    v = Voice{};
}

void MixerAudioDevice::Start(const AudioVoice& voice) {
    if (auto it = voices_.find(voice.id); it != voices_.end()) {
        Release(it->second, true);
        voices_.erase(it);
    }
    // The entry stays even if the voice gets no channel; channel -1 makes later pause and gain
    // calls skip it.
    Voice& v = voices_[voice.id];
    const bool held = voice.pitch < 0.05f;  // pitch 0: the clock stands still, so does the sound
    Mix_Chunk* full = ChunkFor(voice.clip, held ? 1.0f : voice.pitch);
    if (!full) return;  // silent: the clock still runs in the engine
    const double pitch = held ? 1.0 : voice.pitch;
    // Clip seconds become seconds in the pitched copy, then whole frames, then bytes: 3 s at pitch
    // 1.5 is 2 s, 88200 frames, 352800 bytes at 4 bytes a frame. Truncating before multiplying by
    // the frame size keeps left and right samples aligned.
    int64_t offset = static_cast<int64_t>(voice.offset / pitch * frequency_) * frameBytes_;
    if (offset < 0 || offset >= static_cast<int64_t>(full->alen)) offset = 0;
    const int ch = FreeChannel();
    if (ch < 0) {
        Log::Warning("audio: the mixer refused more channels");
        return;
    }
    v.channel = ch;
    v.full = full;
    v.loop = voice.loop;
    // Set before playing, since the channel still has the volume of its last user. A gain of 0.5
    // gives 64 of 128.
    Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(voice.gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    if (offset > 0) {
        // A view into the full chunk's samples. It plays once even for a loop, because repeating
        // it would repeat only the tail.
        v.partial = Mix_QuickLoad_RAW(full->abuf + offset, full->alen - static_cast<Uint32>(offset));
        v.loopPending = voice.loop;
        Mix_PlayChannel(ch, v.partial, 0);
    } else {
        Mix_PlayChannel(ch, full, voice.loop ? -1 : 0);
    }
    if (held) Mix_Pause(ch);
}

void MixerAudioDevice::Stop(uint64_t id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    Release(it->second, true);
    voices_.erase(it);
}

void MixerAudioDevice::Finish(uint64_t id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    Voice& v = it->second;
    // The engine's clock can reach the end before the mixer does. The draining entry takes over
    // the partial chunk, and clearing both fields here stops Release from freeing it or touching
    // the channel.
    if (v.channel >= 0 && Mix_Playing(v.channel)) {
        // Not reserved any more, but busy until the mixer reaches the end of the samples.
        reserved_[static_cast<size_t>(v.channel)] = false;
        draining_.push_back(Draining{v.channel, v.partial, v.full});
        v.partial = nullptr;
        v.channel = -1;
    }
    Release(v, false);
    voices_.erase(it);
}

void MixerAudioDevice::SetPaused(uint64_t id, bool paused) {
    auto it = voices_.find(id);
    if (it == voices_.end() || it->second.channel < 0) return;
    if (paused)
        Mix_Pause(it->second.channel);
    else
        Mix_Resume(it->second.channel);
}

void MixerAudioDevice::SetGain(uint64_t id, float gain) {
    auto it = voices_.find(id);
    if (it == voices_.end() || it->second.channel < 0) return;
    Mix_Volume(it->second.channel, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void MixerAudioDevice::Update() {
    if (!g_open) return;
    for (auto& [id, v] : voices_) {
        // A paused channel still counts as playing, so a paused voice doesn't jump ahead to its
        // full loop.
        if (!v.loopPending || v.channel < 0 || Mix_Playing(v.channel)) continue;
        Mix_FreeChunk(v.partial);
        v.partial = nullptr;
        v.loopPending = false;
        Mix_PlayChannel(v.channel, v.full, -1);
    }
    // Runs before DropExpiredClips, so samples whose last draining channel has just ended can go
    // in the same call.
    std::erase_if(draining_, [](const Draining& d) {
        if (Mix_Playing(d.channel)) return false;
        if (d.partial) Mix_FreeChunk(d.partial);
        return true;
    });
    DropExpiredClips();
}

void MixerAudioDevice::DropExpiredClips() {
    for (auto it = clips_.begin(); it != clips_.end();) {
        Decoded& d = it->second;
        if (d.clip.Get()) {
            ++it;
            continue;
        }
        // Voices are compared by their full chunk, which also covers a partial one, as that points
        // into the same samples.
        auto uses = [&](const Mix_Chunk* c) {
            if (c == d.chunk) return true;
            for (auto& [k, p] : d.pitched)
                if (p == c) return true;
            return false;
        };
        bool busy = false;
        for (auto& [id, v] : voices_) busy = busy || uses(v.full);
        for (auto& dr : draining_) busy = busy || uses(dr.full);
        if (busy) {
            ++it;
            continue;
        }
        if (d.chunk) Mix_FreeChunk(d.chunk);
        for (auto& [k, p] : d.pitched) Mix_FreeChunk(p);
        it = clips_.erase(it);
    }
}

int MixerAudioDevice::ChannelOf(uint64_t id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? -1 : it->second.channel;
}

int MixerAudioDevice::channelCount() const { return static_cast<int>(reserved_.size()); }

namespace {
// The window build hears sounds through SDL2_mixer; headless keeps the engine's null device.
[[maybe_unused]] const bool kModuleRegistered = RunModules::Add(
    30,
    [](App& app, const RunOptions& options) {
        if (options.headless || !MixerAudioDevice::Open()) return;
        AudioEngine::Of(app).SetDevice(std::make_unique<MixerAudioDevice>());
    },
    [](App& app, const RunOptions&) {
        if (!MixerAudioDevice::IsOpen()) return;
        // The engine is told to let go of the device before the mixer closes, because the device's
        // destructor still halts channels and frees chunks.
        AudioEngine::Of(app).SetDevice(nullptr);
        MixerAudioDevice::Close();
    });
}  // namespace

}  // namespace platform
