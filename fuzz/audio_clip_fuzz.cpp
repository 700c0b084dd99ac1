// Sound files read for their format and length, as both a WAV and an Ogg file. The clip loader
// reads from disk, so each input is written to a scratch file first.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/audio/audio_clip.h"

namespace {

std::string ScratchFolder() {
    std::error_code ec;
    const std::filesystem::path shm("/dev/shm");
    const std::filesystem::path base = std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
    const std::filesystem::path dir = base / ("qllby-fuzz-audio-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir, ec);
    return dir.string();
}

void Check(const std::string& file) {
    auto clip = platform::AudioClip::LoadFile(file);
    if (!clip) return;
    if (clip->channels() < 1 || clip->frequency() < 1 || clip->samples() < 0 || !(clip->length() >= 0)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string folder = [] {
        fuzz_support::QuietHeadless();
        return ScratchFolder();
    }();
    for (const char* name : {"/clip.wav", "/clip.ogg"}) {
        const std::string file = folder + name;
        {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        }
        Check(file);
    }
    return 0;
}
