#include "platform/net/content_server.h"

#include <httplib.h>

#include "platform/core/log.h"

namespace platform {

ContentServer::ContentServer(std::string root) : root_(std::move(root)), server_(std::make_unique<httplib::Server>()) {
    // One request per connection, so Stop() never waits out a client's idle connection.
    server_->set_keep_alive_max_count(1);
    server_->set_logger([](const httplib::Request& req, const httplib::Response& res) {
        Log::Info("content server: ", req.method, " ", req.path, " -> ", res.status);
    });
}

ContentServer::~ContentServer() { Stop(); }

bool ContentServer::Start(int port) {
    if (!server_->set_mount_point("/", root_)) {
        Log::Error("Content server: no folder ", root_);
        return false;
    }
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
    if (server_) server_->stop();
    if (thread_.joinable()) thread_.join();
}

}  // namespace platform
