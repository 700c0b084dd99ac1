#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.h"

namespace platform {

// Records every log line written while it is alive (for tests). Several may be alive at once.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // A copy, so it stays valid if a callback thread logs meanwhile.
    std::vector<Line> lines() const;
    bool Contains(std::string_view substring) const;
    int Count(LogLevel level) const;
    int CountContaining(LogLevel level, std::string_view substring) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    uint64_t sinkId_ = 0;
};

}  // namespace platform
