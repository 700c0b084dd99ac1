// A download is carried by one multi-handle poll per frame: how many frames, and how much time, a
// download of a given size takes from a local server, with frames back to back ("paced" 0) and
// with frames 16 ms apart as in the window build ("paced" 1), where each poll finds more waiting.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include "platform/core/app.h"
#include "platform/core/log.h"
#include "platform/net/web_request.h"

using namespace platform;

namespace {

void BM_DownloadFrames(benchmark::State& state) {
    Log::SetEcho(false);
    const size_t bytes = static_cast<size_t>(state.range(0)) << 20;
    const std::string body(bytes, 'b');
    httplib::Server server;
    server.Get("/blob", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(body, "application/octet-stream");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();

    HttpLimits limits;
    limits.maxTextBytes = bytes + 1;
    WebRequest::SetLimits(limits);
    double frames = 0;
    for (auto _ : state) {
        App app;
        auto r = WebRequest::GetBytes("http://127.0.0.1:" + std::to_string(port) + "/blob");
        r->Send();
        while (!r->isDone()) {
            app.Step(1.0f / 60.0f);
            if (state.range(1)) std::this_thread::sleep_for(std::chrono::milliseconds(16));
            ++frames;
        }
        if (r->result() != WebRequest::Result::Success) state.SkipWithError(r->error().c_str());
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    WebRequest::ResetLimits();
    server.stop();
    serving.join();
}
BENCHMARK(BM_DownloadFrames)->ArgNames({"MiB", "paced"})
    ->Args({1, 0})
    ->Args({16, 0})
    ->Args({64, 0})
    ->Args({16, 1})
    ->Args({64, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
