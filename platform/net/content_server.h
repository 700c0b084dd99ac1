#pragma once
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace platform {

// Serves the files below a folder over plain HTTP on 127.0.0.1 only: what the pack builder
// writes, for local runs and tests. Only regular files whose real path (links resolved) lies
// inside the folder are served; anything else, and any path holding a NUL, is "not found".
class ContentServer {
public:
    explicit ContentServer(std::string root);
    ~ContentServer();
    // Port 0 picks a free one. False when the folder is missing or the port is taken.
    bool Start(int port = 0);
    void Stop();
    int port() const { return port_; }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // Blocks, serving, until Stop() is called from elsewhere (the tool's main loop).
    bool Run(int port);

private:
    std::string root_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace platform
