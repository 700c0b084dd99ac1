#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Opens a link with the desktop's opener (xdg-open). Only http, https and store links
// ("market:", "itms-apps:", "itms-appss:", "amzn:") pass; the link goes to the opener as one
// argument of a spawned process, never through a shell. Tests install a recorder, so nothing is
// opened.
class UrlOpener {
public:
    // False (with a warning) for a refused link or when the opener cannot be started.
    static bool OpenURL(std::string_view url);
    static bool IsAllowed(std::string_view url);

    using Recorder = std::function<void(const std::string& url)>;
    // While set, allowed links go to the recorder instead of the opener.
    static void SetRecorder(Recorder recorder);
    // The opener program (a name on PATH or a path); "xdg-open" unless set.
    static void SetOpener(std::string program);
};

}  // namespace platform
