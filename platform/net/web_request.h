#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/routine.h"
#include "platform/resources/hash128.h"

namespace platform {

class ContentPack;
class HttpClient;
class PackCache;
class Texture;

// Limits every request keeps. The defaults are the shipped ones; tests shorten them to provoke
// stalls and caps quickly (WebRequest::SetLimits).
struct HttpLimits {
    long connectTimeoutMs = 15'000;
    long totalTimeoutMs = 120'000;
    // A transfer averaging under this many bytes a second over the window fails: a server that
    // sends nothing, or a byte now and then, no longer holds a request for the whole timeout.
    long lowSpeedBytesPerSecond = 100;
    long lowSpeedWindowSeconds = 15;
    long maxRedirects = 5;
    uint64_t maxTextBytes = 8ull << 20;  // text and raw bytes
    uint64_t maxImageBytes = 16ull << 20;
    uint64_t maxPackBytes = 512ull << 20;
};

// One HTTP GET on libcurl's multi interface. Send() queues it; the transfer advances and every
// observable field changes only in the frame's poll (AppPhase::Poll), on the main thread. TLS
// peers and host names are always verified. Redirects are followed here, at most maxRedirects
// times, and every hop must pass RedirectAllowed against the first address. A Content-Length
// over the cap (the kind's, or the request's own when smaller) is refused before the body is
// read, and a body that grows past it is aborted. Destroying a request aborts its transfer.
//
// In a routine: `co_await *request;` resumes in the first routine step after it is done.
class WebRequest {
public:
    enum class Kind { Text, Bytes, Image, Pack };
    enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

    static std::unique_ptr<WebRequest> Get(std::string url);  // text
    static std::unique_ptr<WebRequest> GetBytes(std::string url);
    static std::unique_ptr<WebRequest> GetTexture(std::string url);
    // Usually made through PackCache::Request, which serves a cached copy first.
    static std::unique_ptr<WebRequest> GetPack(std::string url, std::string packName, Hash128 hash, PackCache& cache);

    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // A cap of this request's own, below its kind's (0: the kind's); set before Send().
    WebRequest& SetMaxBytes(uint64_t maxBytes);
    // Starts the transfer once; later calls, and calls after Abort, do nothing. Without a running
    // App the request fails as a connection error at once.
    WebRequest& Send();
    // Stops the transfer; the request ends as a connection error "Request aborted".
    void Abort();

    const std::string& url() const { return url_; }
    Kind kind() const { return kind_; }
    bool isDone() const { return result_ != Result::InProgress; }
    Result result() const { return result_; }
    // The last HTTP status received (0 before any, or when no server answered).
    long responseCode() const { return responseCode_; }
    const std::string& error() const { return error_; }
    // 0..1 against Content-Length: 0 while that is unknown, 1 once done successfully.
    float downloadProgress() const;
    uint64_t downloadedBytes() const { return downloaded_; }
    // Headers of the final response (after redirects), by case-insensitive name.
    std::optional<std::string> GetResponseHeader(std::string_view name) const;

    // The body (text, raw bytes) of a finished request; empty otherwise.
    std::string text() const { return std::string(body_.begin(), body_.end()); }
    const std::vector<uint8_t>& data() const { return body_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    const std::shared_ptr<ContentPack>& pack() const { return pack_; }
    // True when a pack request was answered from the cache without any transfer.
    bool servedFromCache() const { return fromCache_; }

    // Whether a redirect from the first address `from` may lead to `to`: only http and https;
    // from https only to https; from plain http to https, or to plain http on 127.0.0.1 only.
    static bool RedirectAllowed(std::string_view from, std::string_view to);

    static const HttpLimits& Limits();
    static void SetLimits(const HttpLimits& limits);
    static void ResetLimits();

    // Holds only the request's done flag, so a routine whose request is destroyed while it
    // waits resumes instead of touching freed memory.
    struct Awaiter {
        std::shared_ptr<bool> done;
        bool await_ready() const noexcept { return *done; }
        void await_suspend(Routine::Handle h) const;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{done_}; }

private:
    friend class HttpClient;
    WebRequest(Kind kind, std::string url);
    uint64_t Cap() const;
    void Finish(Result result, std::string error);
    // Called by the client during its poll.
    void OnTransferDone(int curlCode);
    void Update();
    bool BeginTransfer();
    // Sets the handle up for `at`: the first address or a redirect's.
    void ConfigureTransfer(const std::string& at);
    // True when the finished response was a redirect that the request now follows.
    bool FollowRedirect();
    void ServeFromCache();
    void Complete();  // decoding and storing for a successful transfer
    static size_t WriteBody(char* data, size_t size, size_t n, void* self);
    static size_t WriteHeader(char* data, size_t size, size_t n, void* self);

    Kind kind_;
    std::string url_;
    std::string packName_;
    Hash128 hash_;
    PackCache* cache_ = nullptr;

    enum class Start { Transfer, FromCache, Fail };
    void* easy_ = nullptr;  // CURL*
    HttpClient* client_ = nullptr;
    bool sent_ = false;
    Start start_ = Start::Transfer;
    std::string startError_;
    std::shared_ptr<bool> done_ = std::make_shared<bool>(false);
    bool overCap_ = false;
    uint64_t maxBytes_ = 0;
    int redirects_ = 0;
    bool fromCache_ = false;
    char errorBuffer_[256] = {};

    Result result_ = Result::InProgress;
    long responseCode_ = 0;
    std::string error_;
    uint64_t downloaded_ = 0;
    int64_t contentLength_ = -1;
    std::vector<std::pair<std::string, std::string>> headers_;
    std::vector<uint8_t> body_;
    std::shared_ptr<Texture> texture_;
    std::shared_ptr<ContentPack> pack_;
};

}  // namespace platform
