#include "platform/audio/audio_clip.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/core/log.h"

namespace platform {

namespace {

uint32_t Le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
int64_t Le64(const unsigned char* p) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return static_cast<int64_t>(v);
}

struct Format {
    int64_t samples = 0;
    int channels = 0;
    int frequency = 0;
};

// A chunk may claim more bytes than the file holds (a recording cut short, or a forged size);
// SDL would allocate the claimed size before reading it. The first such chunk is cut to what the
// file has, which SDL then reads as any truncated file. SDL also takes a file that starts at its
// "WAVE" tag, without the RIFF header.
void ClampWavChunks(std::vector<uint8_t>& bytes) {
    size_t pos = 0;
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 && std::memcmp(&bytes[8], "WAVE", 4) == 0)
        pos = 12;
    else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "WAVE", 4) == 0)
        pos = 4;
    else
        return;
    while (pos + 8 <= bytes.size()) {
        const size_t available = bytes.size() - (pos + 8);
        const uint32_t length = Le32(&bytes[pos + 4]);
        if (length > available) {
            for (int i = 0; i < 4; ++i) bytes[pos + 4 + i] = static_cast<unsigned char>(available >> (8 * i));
            return;
        }
        pos += 8 + length + (length & 1u);
    }
}

bool ReadWav(const std::string& file, Format& out) {
    std::optional<std::vector<uint8_t>> bytes = AudioClip::ReadForDecoding(file);
    if (!bytes) {
        SDL_SetError("cannot read the file");
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    if (!rw) return false;
    SDL_AudioSpec wav;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &wav, &buffer, &length)) return false;
    SDL_FreeWAV(buffer);
    const int frameBytes = SDL_AUDIO_BITSIZE(wav.format) / 8 * wav.channels;
    if (frameBytes <= 0 || wav.freq <= 0) return false;
    out.samples = length / frameBytes;
    out.channels = wav.channels;
    out.frequency = wav.freq;
    return true;
}

// The stream length of an Ogg file is the granule position of its last page; the first page
// holds the codec's identification header with the rate and channel count. Reading both ends is
// enough, so a long music file is never decoded just to learn its length.
bool ReadOgg(const std::string& file, Format& out) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size < 27 + 1 + 19) return false;

    std::vector<unsigned char> head(static_cast<size_t>(std::min<std::streamoff>(size, 4096)));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    if (std::memcmp(head.data(), "OggS", 4) != 0 || head[4] != 0) return false;
    const uint32_t serial = Le32(&head[14]);
    const size_t segments = head[26];
    const size_t packet = 27 + segments;
    if (packet + 19 > head.size()) return false;
    const unsigned char* id = &head[packet];
    int64_t preSkip = 0;
    if (id[0] == 1 && std::memcmp(id + 1, "vorbis", 6) == 0) {
        out.channels = id[11];
        out.frequency = static_cast<int>(Le32(id + 12));
    } else if (std::memcmp(id, "OpusHead", 8) == 0) {
        out.channels = id[9];
        preSkip = Le16(id + 10);
        out.frequency = 48000;  // Opus always decodes at 48 kHz
    } else {
        return false;
    }
    if (out.channels <= 0 || out.frequency <= 0) return false;

    const std::streamoff tailSize = std::min<std::streamoff>(size, 131072);
    std::vector<unsigned char> tail(static_cast<size_t>(tailSize));
    in.seekg(size - tailSize);
    in.read(reinterpret_cast<char*>(tail.data()), static_cast<std::streamsize>(tail.size()));
    for (size_t i = tail.size() >= 27 ? tail.size() - 27 : 0;; --i) {
        if (std::memcmp(&tail[i], "OggS", 4) == 0 && tail[i + 4] == 0 && Le32(&tail[i + 14]) == serial) {
            const int64_t granule = Le64(&tail[i + 6]);
            if (granule >= 0) {
                out.samples = std::max<int64_t>(0, granule - preSkip);
                return true;
            }
        }
        if (i == 0) break;
    }
    return false;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int64_t samples, int channels, int frequency) {
    auto clip = std::make_shared<AudioClip>();
    clip->SetName(std::move(name));
    clip->samples_ = samples < 0 ? 0 : samples;
    clip->channels_ = channels < 1 ? 1 : channels;
    clip->frequency_ = frequency < 1 ? 1 : frequency;
    return clip;
}

std::optional<std::vector<uint8_t>> AudioClip::ReadForDecoding(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad() || bytes.size() > static_cast<size_t>(INT_MAX)) return std::nullopt;
    ClampWavChunks(bytes);
    return bytes;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& file) {
    Format f;
    const bool ogg = file.size() >= 4 && (file.ends_with(".ogg") || file.ends_with(".OGG") || file.ends_with(".opus"));
    if (!(ogg ? ReadOgg(file, f) : ReadWav(file, f))) {
        Log::Warning("audio clip ", file, " is not a readable ", ogg ? "Ogg" : "WAV", " file",
                     ogg ? "" : std::string(": ") + SDL_GetError());
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->file_ = file;
    clip->samples_ = f.samples;
    clip->channels_ = f.channels;
    clip->frequency_ = f.frequency;
    return clip;
}

namespace {
[[maybe_unused]] const bool kLoaderRegistered = [] {
    Resources::RegisterLoader<AudioClip>([](const std::string& path) -> std::shared_ptr<AudioClip> {
        auto file = Resources::FindFile(path, {".wav", ".ogg", ".opus"});
        return file ? AudioClip::LoadFile(*file) : nullptr;
    });
    return true;
}();
}  // namespace

}  // namespace platform
