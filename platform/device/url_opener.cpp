#include "platform/device/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <thread>

#include "platform/core/log.h"

extern char** environ;

namespace platform {

namespace {

struct State {
    UrlOpener::Recorder recorder;
    std::string opener = "xdg-open";
};

State& Get() {
    static State s;
    return s;
}

}  // namespace

bool UrlOpener::IsAllowed(std::string_view url) {
    const size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    std::string scheme(url.substr(0, colon));
    for (char& c : scheme)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    std::string_view rest = url.substr(colon + 1);
    // Control characters (a newline, NUL) have no place in a link and could confuse the opener.
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return false;
    if (scheme == "http" || scheme == "https") return rest.starts_with("//") && rest.size() > 2;
    if (scheme == "market" || scheme == "itms-apps" || scheme == "itms-appss" || scheme == "amzn")
        return rest.size() > 0;
    return false;
}

bool UrlOpener::OpenURL(std::string_view url) {
    if (!IsAllowed(url)) {
        Log::Warning("OpenURL: refused \"", url, "\": only http, https and store links are opened");
        return false;
    }
    const std::string link(url);
    State& s = Get();
    if (s.recorder) {
        s.recorder(link);
        return true;
    }
    // argv, not a command line: the link can never be read as shell syntax or as an option.
    std::string program = s.opener;
    std::array<char*, 3> argv{program.data(), const_cast<char*>(link.c_str()), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        Log::Warning("OpenURL: cannot start ", program, " (error ", rc, ")");
        return false;
    }
    // Reaped off the main thread: an opener may stay until the browser it started exits.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

void UrlOpener::SetRecorder(Recorder recorder) { Get().recorder = std::move(recorder); }
void UrlOpener::SetOpener(std::string program) { Get().opener = program.empty() ? "xdg-open" : std::move(program); }

}  // namespace platform
