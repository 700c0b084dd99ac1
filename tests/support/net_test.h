#pragma once
// Shared by the HTTP tests: an App, a local server, and frame stepping that waits for the network.
#include <chrono>
#include <thread>

#include "platform/net/web_request.h"
#include "tests/support/local_http_server.h"
#include "tests/support/test_app.h"

namespace net_test {

class NetTest : public testing_support::AppTest {
protected:
    ~NetTest() override { platform::WebRequest::ResetLimits(); }
    // Steps frames until the request is done, at most `ms` of real time.
    bool StepUntilDone(const platform::WebRequest& r, int ms = 5000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!r.isDone() && std::chrono::steady_clock::now() < end) {
            Step();
            if (!r.isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return r.isDone();
    }
    // Short limits so stalls and caps show within a test's time.
    static void ShortLimits(uint64_t cap = 1000, long totalMs = 400) {
        platform::HttpLimits l;
        l.connectTimeoutMs = 400;
        l.totalTimeoutMs = totalMs;
        l.maxTextBytes = cap;
        l.maxImageBytes = cap;
        l.maxPackBytes = cap;
        platform::WebRequest::SetLimits(l);
    }
    testing_support::LocalHttpServer http;
};

}  // namespace net_test
