#pragma once
#include <string>

namespace platform {

// The scripted answer to one ad call: an ad (or a yes), none, or an error, given after
// `delayFrames` frames more than the next one.
struct AdOutcome {
    enum class Kind { Fill, NoFill, Error };
    Kind kind = Kind::Fill;
    std::string error;
    int delayFrames = 0;

    static AdOutcome Filled(int delay = 0) { return {Kind::Fill, {}, delay}; }
    static AdOutcome Empty(int delay = 0) { return {Kind::NoFill, {}, delay}; }
    static AdOutcome Failed(std::string message, int delay = 0) { return {Kind::Error, std::move(message), delay}; }
};

}  // namespace platform
