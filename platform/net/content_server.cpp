/*
 * Serves files below one folder to local HTTP clients. Start() resolves the folder, registers a
 * single handler and binds the port on the caller's thread, then leaves the listening to thread_.
 * For each request the handler asks FileFor() for a path and answers with the file's bytes, or
 * with 404 when there is no such path or it cannot be opened.
 */
#include "platform/net/content_server.h"

#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/log.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

// The file a request path names, when it is one: a regular file whose real path, every link
// resolved, lies below the real root. A NUL anywhere (sent raw or as "%00"), a "." or ".."
// segment, or a link leading out of the root names nothing.
std::optional<fs::path> FileFor(const fs::path& realRoot, const std::string& requestPath) {
    if (requestPath.find('\0') != std::string::npos || requestPath.find('\\') != std::string::npos)
        return std::nullopt;
    // Rebuilt from its segments, so "/packs//a.json" becomes packs/a.json. Skipping empty segments
    // also drops the leading slash and keeps the path relative to the root.
    fs::path relative;
    size_t start = 0;
    while (start < requestPath.size()) {
        size_t slash = requestPath.find('/', start);
        if (slash == std::string::npos) slash = requestPath.size();
        const std::string segment = requestPath.substr(start, slash - start);
        start = slash + 1;
        if (segment.empty()) continue;
        if (segment == "." || segment == "..") return std::nullopt;
        relative /= segment;
    }
    if (relative.empty()) return std::nullopt;
    std::error_code ec;
    // canonical() resolves links and fails for a missing file, so the comparison below sees the
    // real location.
    const fs::path real = fs::canonical(realRoot / relative, ec);
    if (ec || !fs::is_regular_file(real, ec)) return std::nullopt;
    auto inner = real.begin();
    // Compares whole path components, not text: with root /srv/data, the file /srv/data2/x fails
    // at the third component although the strings share a prefix. realRoot must be canonical too,
    // or files inside it would not match.
    for (auto outer = realRoot.begin(); outer != realRoot.end(); ++outer, ++inner)
        if (inner == real.end() || *inner != *outer) return std::nullopt;
    if (inner == real.end()) return std::nullopt;
    return real;
}

}  // namespace

ContentServer::ContentServer(std::string root) : root_(std::move(root)), server_(std::make_unique<httplib::Server>()) {
    // One request per connection, so Stop() never waits out a client's idle connection.
    server_->set_keep_alive_max_count(1);
    server_->set_logger([](const httplib::Request& req, const httplib::Response& res) {
        Log::Info("content server: ", req.method, " ", req.path, " -> ", res.status);
    });
}

// Stop() must run before the members go, since destroying a joinable std::thread ends the program.
ContentServer::~ContentServer() { Stop(); }

bool ContentServer::Start(int port) {
    std::error_code ec;
    const fs::path realRoot = fs::canonical(root_, ec);
    if (ec || !fs::is_directory(realRoot, ec)) {
        Log::Error("Content server: no folder ", root_);
        return false;
    }
    // The handler keeps its own copy of the resolved root, but opens the file anew for each
    // request, so a rewritten file is served with its new content.
    server_->Get(".*", [realRoot](const httplib::Request& req, httplib::Response& res) {
        const std::optional<fs::path> file = FileFor(realRoot, req.path);
        std::ifstream in;
        if (file) in.open(*file, std::ios::binary);
        if (!file || !in.is_open()) {
            res.status = 404;
            return;
        }
        std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        res.set_content(std::move(body), file->extension() == ".json" ? "application/json" : "application/octet-stream");
    });
    // Binding before the thread starts means that port() and baseUrl() are valid when Start()
    // returns true. A failed bind gives -1, which is turned back into 0 below.
    port_ = port == 0 ? server_->bind_to_any_port("127.0.0.1") : (server_->bind_to_port("127.0.0.1", port) ? port : -1);
    if (port_ <= 0) {
        Log::Error("Content server: cannot listen on 127.0.0.1:", port);
        port_ = 0;
        return false;
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    return true;
}

bool ContentServer::Run(int port) {
    if (!Start(port)) return false;
    thread_.join();
    return true;
}

void ContentServer::Stop() {
    // The thread leaves listen_after_bind() only when the server stops, so this comes before the
    // join.
    if (server_) server_->stop();
    if (thread_.joinable()) thread_.join();
}

}  // namespace platform
