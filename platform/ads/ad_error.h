#pragma once
#include <string>

namespace platform {

// What a failed ad call reports.
struct AdError {
    std::string message;
    const std::string& GetMessage() const { return message; }
};

}  // namespace platform
