/*
 * Collects log lines through a sink registered with Log for the object's lifetime. Lines arrive on
 * whichever thread logs, so the sink and every reader take mutex_.
 */
#include "platform/core/log_capture.h"

namespace platform {

LogCapture::LogCapture() {
    // The sink captures this, so the object must stay at one address until the sink is removed.
    sinkId_ = Log::AddSink([this](LogLevel level, const std::string& text) {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.push_back({level, text});
    });
}

// Log holds its own mutex while calling sinks, so RemoveSink waits for a call running on another
// thread before lines_ is destroyed.
LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

std::vector<LogCapture::Line> LogCapture::lines() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
}

bool LogCapture::Contains(std::string_view substring) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const Line& line : lines_) {
        if (line.text.find(substring) != std::string::npos) return true;
    }
    return false;
}

int LogCapture::Count(LogLevel level) const {
    std::lock_guard<std::mutex> lock(mutex_);
    int n = 0;
    for (const Line& line : lines_) n += line.level == level ? 1 : 0;
    return n;
}

int LogCapture::CountContaining(LogLevel level, std::string_view substring) const {
    std::lock_guard<std::mutex> lock(mutex_);
    int n = 0;
    for (const Line& line : lines_) {
        if (line.level == level && line.text.find(substring) != std::string::npos) ++n;
    }
    return n;
}

void LogCapture::Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.clear();
}

}  // namespace platform
