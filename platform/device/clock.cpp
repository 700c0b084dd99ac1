/*
 * Reads UTC, monotonic and local time, each replaceable by an override held in one shared state.
 * Whole seconds follow the UTC override, and so does local time unless it has its own; monotonic
 * time is independent of both.
 */
#include "platform/device/clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace platform {

namespace {

struct Overrides {
    std::optional<double> utc;
    std::optional<double> monotonic;
    std::optional<LocalDateTime> local;
};

Overrides& State() {
    static Overrides overrides;
    return overrides;
}

}  // namespace

double Clock::UtcNowSeconds() {
    if (State().utc) return *State().utc;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(now).count();
}

int64_t Clock::UtcNowWholeSeconds() {
    // Floor rounds times before 1970 down, as the branch below does: -0.5 gives -1, where a plain
    // cast would give 0.
    if (State().utc) return static_cast<int64_t>(std::floor(*State().utc));
    // Straight from the integer clock: a double round trip could drop a second near a boundary.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::floor<std::chrono::seconds>(now).count();
}

double Clock::MonotonicSeconds() {
    // Set on the first call, even under an override, so real readings count from that moment.
    static const auto origin = std::chrono::steady_clock::now();
    if (State().monotonic) return *State().monotonic;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin).count();
}

LocalDateTime Clock::LocalNow() {
    if (State().local) return *State().local;
    const std::time_t t = static_cast<std::time_t>(UtcNowWholeSeconds());
    std::tm tm{};
    if (::localtime_r(&t, &tm) == nullptr) return LocalDateTime{};
    // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    return LocalDateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string Clock::LongTimeString() {
    const LocalDateTime now = LocalNow();
    char text[40];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", now.hour, now.minute, now.second);
    return text;
}

void Clock::SetUtcOverride(std::optional<double> secondsSinceEpoch) { State().utc = secondsSinceEpoch; }

void Clock::SetMonotonicOverride(std::optional<double> seconds) { State().monotonic = seconds; }

void Clock::SetLocalOverride(std::optional<LocalDateTime> local) { State().local = local; }

void Clock::ResetOverrides() { State() = Overrides{}; }

}  // namespace platform
