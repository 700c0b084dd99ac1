#pragma once
// An HTTP server on 127.0.0.1 for tests, on a free port, serving from its own thread.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace testing_support {

class LocalHttpServer {
public:
    LocalHttpServer();
    ~LocalHttpServer();
    // Add handlers through server() before Start().
    httplib::Server& server() { return server_; }
    void Start();
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int port() const { return port_; }
    // Requests answered so far (counted by the pre-routing handler).
    int hits() const { return hits_.load(); }
    // For stalling handlers: true once the test is over, so they return and the server can stop.
    bool stopping() const { return stopping_.load(); }
    // Sleeps up to `ms`, returning early when the server stops.
    void Stall(int ms) const;

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<int> hits_{0};
    std::atomic<bool> stopping_{false};
};

}  // namespace testing_support
