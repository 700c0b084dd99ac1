#pragma once
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>

namespace platform {

enum class LogLevel { Info, Warning, Error };

// Process-wide log. Parts are streamed with operator<< into one line, so numbers print the way an
// ostream prints them and rich-text tags stay as written. Sinks may be called from libcurl or SDL
// threads; dispatch is serialised so a line is never interleaved with another.
class Log {
public:
    template <class... A>
    static void Info(const A&... parts) {
        Write(LogLevel::Info, Format(parts...));
    }
    template <class... A>
    static void Warning(const A&... parts) {
        Write(LogLevel::Warning, Format(parts...));
    }
    template <class... A>
    static void Error(const A&... parts) {
        Write(LogLevel::Error, Format(parts...));
    }

    static void Write(LogLevel level, const std::string& text);

    // Counted since start-up or the last ResetCounts(); the headless smoke run fails on errors.
    static int ErrorCount();
    static int WarningCount();
    static void ResetCounts();

    using Sink = std::function<void(LogLevel, const std::string&)>;
    // Returns an id for RemoveSink; ids are never reused. A sink may log or remove sinks itself.
    static uint64_t AddSink(Sink sink);
    static void RemoveSink(uint64_t id);

    // Echo to stderr ("[info] ...", one line each); on by default.
    static void SetEcho(bool on);
    static bool Echo();

    static const char* Prefix(LogLevel level);

private:
    template <class... A>
    static std::string Format(const A&... parts) {
        if constexpr (sizeof...(A) == 0) {
            return {};
        } else {
            std::ostringstream out;
            (out << ... << parts);
            return out.str();
        }
    }
};

}  // namespace platform
