#include "platform/core/log.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {

namespace {

struct LogState {
    // Recursive so a sink may log, or remove a sink, from inside its own call.
    std::recursive_mutex mutex;
    std::map<uint64_t, std::shared_ptr<const Log::Sink>> sinks;
    uint64_t lastSinkId = 0;
    std::atomic<int> errors{0};
    std::atomic<int> warnings{0};
    std::atomic<bool> echo{true};
};

// Never destroyed: lines written during static teardown still find a live state.
LogState& State() {
    static LogState* state = new LogState();
    return *state;
}

}  // namespace

const char* Log::Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "[info] ";
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
    }
    return "[info] ";
}

void Log::Write(LogLevel level, const std::string& text) {
    LogState& state = State();
    if (level == LogLevel::Error) state.errors.fetch_add(1, std::memory_order_relaxed);
    if (level == LogLevel::Warning) state.warnings.fetch_add(1, std::memory_order_relaxed);

    std::lock_guard<std::recursive_mutex> lock(state.mutex);
    if (state.echo.load(std::memory_order_relaxed)) {
        std::string line = Prefix(level);
        line += text;
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fflush(stderr);
    }
    if (state.sinks.empty()) return;
    // Sinks added during this dispatch wait for the next line; removed ones are skipped at once,
    // so a LogCapture that goes away mid-dispatch is never called after its destructor.
    std::vector<std::pair<uint64_t, std::shared_ptr<const Sink>>> snapshot(state.sinks.begin(), state.sinks.end());
    for (const auto& [id, sink] : snapshot) {
        if (!state.sinks.contains(id)) continue;
        if (*sink) (*sink)(level, text);
    }
}

int Log::ErrorCount() { return State().errors.load(std::memory_order_relaxed); }
int Log::WarningCount() { return State().warnings.load(std::memory_order_relaxed); }

void Log::ResetCounts() {
    State().errors.store(0, std::memory_order_relaxed);
    State().warnings.store(0, std::memory_order_relaxed);
}

uint64_t Log::AddSink(Sink sink) {
    LogState& state = State();
    std::lock_guard<std::recursive_mutex> lock(state.mutex);
    const uint64_t id = ++state.lastSinkId;
    state.sinks.emplace(id, std::make_shared<const Sink>(std::move(sink)));
    return id;
}

void Log::RemoveSink(uint64_t id) {
    LogState& state = State();
    std::lock_guard<std::recursive_mutex> lock(state.mutex);
    state.sinks.erase(id);
}

void Log::SetEcho(bool on) { State().echo.store(on, std::memory_order_relaxed); }
bool Log::Echo() { return State().echo.load(std::memory_order_relaxed); }

}  // namespace platform
