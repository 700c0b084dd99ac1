/*
 * Runs an httplib server on its own thread for the length of a test: Start binds a free loopback
 * port and returns once the server is running, and the destructor stops and joins it.
 */
#include "tests/support/local_http_server.h"

#include <gtest/gtest.h>

namespace testing_support {

LocalHttpServer::LocalHttpServer() {
    // One request per connection: a client's idle kept-alive connection would hold stop() up.
    server_.set_keep_alive_max_count(1);
    server_.set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
        // Counts the request, then Unhandled passes it on to the handlers a test registered.
        ++hits_;
        return httplib::Server::HandlerResponse::Unhandled;
    });
}

LocalHttpServer::~LocalHttpServer() {
    // Set before stop(), so a handler inside Stall leaves its loop early instead of holding up the
    // join.
    stopping_ = true;
    server_.stop();
    if (thread_.joinable()) thread_.join();
}

void LocalHttpServer::Start() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void LocalHttpServer::Stall(int ms) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!stopping_ && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

}  // namespace testing_support
