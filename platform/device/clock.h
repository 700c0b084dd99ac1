#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1-12
    int day = 1;    // 1-31
    int hour = 0;   // 0-23
    int minute = 0;
    int second = 0;
    bool operator==(const LocalDateTime&) const = default;
};

// Wall and monotonic clocks, each replaceable by a fixed value in tests. Elapsed-time rules use
// MonotonicSeconds; the wall clock can jump when the user changes the device time.
class Clock {
public:
    using LocalDateTime = platform::LocalDateTime;

    static double UtcNowSeconds();        // since the Unix epoch, with fraction
    static int64_t UtcNowWholeSeconds();  // floor of UtcNowSeconds
    static double MonotonicSeconds();     // since the first call in this process
    // The local override if set, else the (possibly overridden) UTC time in the local zone.
    static LocalDateTime LocalNow();
    static std::string LongTimeString();  // "HH:mm:ss", 24-hour, zero-padded

    static void SetUtcOverride(std::optional<double> secondsSinceEpoch);
    static void SetMonotonicOverride(std::optional<double> seconds);
    static void SetLocalOverride(std::optional<LocalDateTime> local);
    static void ResetOverrides();
};

}  // namespace platform
