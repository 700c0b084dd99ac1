#pragma once
// Shared start-up for the fuzz targets: headless, quiet, the built-in resources.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/log.h"

namespace fuzz_support {

inline void QuietHeadless() {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Warnings are the expected answer to bad input; printing them would only slow the run.
    platform::Log::SetEcho(false);
}

// A private data folder for the run, made once: loaders that read and write saves work there.
inline const std::string& DataFolder() {
    static const std::string folder = [] {
        char name[] = "/tmp/qllby-fuzz-XXXXXX";
        const char* made = ::mkdtemp(name);
        if (!made) std::abort();
        return std::string(made);
    }();
    return folder;
}

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz_support
