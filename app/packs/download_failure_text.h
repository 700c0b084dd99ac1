#pragma once
#include <string>

// What a download screen tells the child about a failed download: the app's own notices (no
// connection, cancelled) in the current language, any other cause (the network library's words,
// a bad manifest) as one short line, with the cause itself written to the log.
std::string DownloadFailureText(const std::string& cause);
