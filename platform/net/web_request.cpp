/*
 * Carries one HTTP GET from creation to a decoded result. Send hands the request to the HTTP
 * client; from there the request sets up a curl handle, collects headers and body through static
 * callbacks, and OnTransferDone sorts the outcome into failure, another hop or decoding in
 * Complete. A pack request can skip the network through ServeFromCache and falls back to a
 * transfer when the cached copy does not load. Every ending goes through Finish, which sets the
 * result and then the shared done flag that waiting routines test. The size and time limits are
 * one process-wide set, read when they are needed and not copied into a request.
 */
#include "platform/net/web_request.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <optional>

#include "platform/core/app.h"
#include "platform/core/file_system.h"
#include "platform/core/log.h"
#include "platform/net/http_client.h"
#include "platform/net/pack_cache.h"
#include "platform/render/texture.h"
#include "platform/packs/content_pack.h"

namespace platform {

namespace {

// A function-local static, so the limits exist from the first call on, whatever order other
// statics are built in.
HttpLimits& MutableLimits() {
    static HttpLimits limits;
    return limits;
}

// Folds ASCII letters only and ignores the locale, which is enough for header names.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Returns a view into the caller's text, so the result must not outlive it. Line ends are cut only
// at the back, where a raw header line carries its CR LF.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

}  // namespace

const HttpLimits& WebRequest::Limits() { return MutableLimits(); }
// Takes effect on running requests too: WriteBody asks Cap() again for each chunk. Timeouts
// already given to a curl handle stay as they were until the next ConfigureTransfer.
void WebRequest::SetLimits(const HttpLimits& limits) { MutableLimits() = limits; }
void WebRequest::ResetLimits() { MutableLimits() = HttpLimits{}; }

WebRequest::WebRequest(Kind kind, std::string url) : kind_(kind), url_(std::move(url)) {}

std::unique_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::unique_ptr<WebRequest>(new WebRequest(Kind::Text, std::move(url)));
}
std::unique_ptr<WebRequest> WebRequest::GetBytes(std::string url) {
    return std::unique_ptr<WebRequest>(new WebRequest(Kind::Bytes, std::move(url)));
}
std::unique_ptr<WebRequest> WebRequest::GetTexture(std::string url) {
    return std::unique_ptr<WebRequest>(new WebRequest(Kind::Image, std::move(url)));
}
// Keeps a plain pointer to the cache, so the cache must outlive the request.
std::unique_ptr<WebRequest> WebRequest::GetPack(std::string url, std::string packName, Hash128 hash, PackCache& cache) {
    std::unique_ptr<WebRequest> r(new WebRequest(Kind::Pack, std::move(url)));
    r->packName_ = std::move(packName);
    r->hash_ = hash;
    r->cache_ = &cache;
    return r;
}

// Abort also sets the done flag that waiting routines share, so their wait ends although the
// request itself is gone.
WebRequest::~WebRequest() { Abort(); }

// The request's own cap can only lower the kind's. With the default 16 MiB for images, SetMaxBytes
// of 1 MiB gives 1 MiB, while 32 MiB still gives 16 MiB; 0 means no cap of its own.
uint64_t WebRequest::Cap() const {
    const HttpLimits& l = Limits();
    uint64_t cap = l.maxTextBytes;
    if (kind_ == Kind::Image) cap = l.maxImageBytes;
    if (kind_ == Kind::Pack) cap = l.maxPackBytes;
    return maxBytes_ > 0 ? std::min(cap, maxBytes_) : cap;
}

// Ignored once Send has run, so the cap cannot move under a transfer.
WebRequest& WebRequest::SetMaxBytes(uint64_t maxBytes) {
    if (!sent_) maxBytes_ = maxBytes;
    return *this;
}

WebRequest& WebRequest::Send() {
    // isDone() covers an Abort before Send: such a request already has its result and must not
    // start.
    if (sent_ || isDone()) return *this;
    sent_ = true;
    App* app = App::Current();
    if (!app) {
        Finish(Result::ConnectionError, "No running app to carry the request");
        return *this;
    }
    // Only the way to start is decided here. A bad name or hash is noted in start_ and
    // startError_, and the request still goes to the client without being finished inside Send.
    if (kind_ == Kind::Pack) {
        if (!hash_.isValid() || !cache_->FolderOf(packName_, hash_)) {
            start_ = Start::Fail;
            startError_ = "Pack request for \"" + packName_ + "\" without a valid name and hash";
        } else if (cache_->IsCached(packName_, hash_)) {
            start_ = Start::FromCache;
        }
    }
    client_ = &HttpClient::For(*app);
    client_->Add(this);
    return *this;
}

void WebRequest::Abort() {
    // A finished request with no client has nothing left to stop, so a second Abort keeps the
    // first result and error.
    if (isDone() && !client_) return;
    if (!isDone()) Finish(Result::ConnectionError, "Request aborted");
    if (client_) client_->Remove(this);
}

// Result and error are stored before the flag is raised, so whoever sees the flag set also finds
// the final values. Leaving the client comes last, when isDone() is already true.
void WebRequest::Finish(Result result, std::string error) {
    result_ = result;
    error_ = std::move(error);
    *done_ = true;
    if (client_) client_->Remove(this);
}

namespace {

struct UrlParts {
    std::string scheme, host;
};

// Scheme and host as libcurl itself reads them, so "http://127.0.0.1@elsewhere/" names elsewhere.
std::optional<UrlParts> PartsOf(std::string_view url) {
    // Both strings come from curl's allocator and are freed with curl_free, which accepts null, so
    // the same cleanup serves the paths where parsing stopped early. With flags 0 an address
    // without a scheme is refused, not guessed at.
    CURLU* u = curl_url();
    if (!u) return std::nullopt;
    std::optional<UrlParts> out;
    char* scheme = nullptr;
    char* host = nullptr;
    if (curl_url_set(u, CURLUPART_URL, std::string(url).c_str(), 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
        out = UrlParts{scheme, host};
        for (char& c : out->scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (char& c : out->host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(u);
    return out;
}

}  // namespace

bool WebRequest::RedirectAllowed(std::string_view from, std::string_view to) {
    const std::optional<UrlParts> a = PartsOf(from), b = PartsOf(to);
    if (!a || !b) return false;
    if (b->scheme == "https") return a->scheme == "https" || a->scheme == "http";
    return b->scheme == "http" && a->scheme == "http" && b->host == "127.0.0.1";
}

// On failure the request is already finished, so the caller must only refrain from adding the
// handle.
bool WebRequest::BeginTransfer() {
    CURL* easy = curl_easy_init();
    if (!easy) {
        Finish(Result::ConnectionError, "Cannot start an HTTP transfer");
        return false;
    }
    easy_ = easy;
    ConfigureTransfer(url_);
    return true;
}

// Runs once for each hop on the same easy handle. Curl keeps pointers to this object and its error
// buffer, so the request must stay at its address while the handle is in use.
void WebRequest::ConfigureTransfer(const std::string& at) {
    CURL* easy = static_cast<CURL*>(easy_);
    const HttpLimits& l = Limits();
    curl_easy_setopt(easy, CURLOPT_URL, at.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    // Keeps libcurl from using signals for its timeouts, which would be unsound in a program with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Each hop is checked here against the first address before it is fetched.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, l.connectTimeoutMs);
    // Counts for one hop, since a redirect is added again as a new transfer. With the defaults,
    // five redirects allow six transfers of up to 120 seconds each.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, l.totalTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, l.lowSpeedBytesPerSecond);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, l.lowSpeedWindowSeconds);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Refuses a declared Content-Length over the cap before any of the body is read.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(Cap()));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer_);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &WebRequest::WriteHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
}

// Relies on Update having stored the status. Returning true means the response is dealt with,
// either by starting the next hop or by finishing with an error; a 3xx without a target returns
// false and is completed like an ordinary answer.
bool WebRequest::FollowRedirect() {
    if (responseCode_ < 300 || responseCode_ >= 400 || !client_) return false;
    char* location = nullptr;
    if (curl_easy_getinfo(static_cast<CURL*>(easy_), CURLINFO_REDIRECT_URL, &location) != CURLE_OK || !location)
        return false;
    // Copied because the string belongs to the easy handle, which is set up anew below.
    const std::string next = location;
    // redirects_ counts hops already followed: with a limit of 5, the fifth redirect still sees 4
    // and passes, the sixth sees 5 and fails.
    if (redirects_ >= Limits().maxRedirects) {
        Finish(Result::ConnectionError, "Maximum (" + std::to_string(Limits().maxRedirects) + ") redirects followed");
        return true;
    }
    if (!RedirectAllowed(url_, next)) {
        Log::Warning("HTTP: redirect from ", url_, " to ", next, " refused");
        Finish(Result::ConnectionError, "Redirect to " + next + " refused");
        return true;
    }
    ++redirects_;
    // The next hop starts afresh: nothing of the redirect's own answer is kept.
    body_.clear();
    headers_.clear();
    downloaded_ = 0;
    contentLength_ = -1;
    // OnTransferDone prefers this buffer to curl's generic text, so an old message left here could
    // be reported for the next hop.
    std::fill(std::begin(errorBuffer_), std::end(errorBuffer_), '\0');
    // A finished easy handle starts again only when it is taken out of the multi handle and added
    // back, and its options are changed in between.
    CURLM* multi = client_->multi_;
    curl_multi_remove_handle(multi, static_cast<CURL*>(easy_));
    ConfigureTransfer(next);
    curl_multi_add_handle(multi, static_cast<CURL*>(easy_));
    return true;
}

size_t WebRequest::WriteBody(char* data, size_t size, size_t n, void* self) {
    auto* r = static_cast<WebRequest*>(self);
    const size_t bytes = size * n;
    // A body without (or lying about) its length is cut the moment it passes the cap.
    if (r->body_.size() + bytes > r->Cap()) {
        // Returning fewer bytes than were offered makes curl fail the transfer with a write error.
        // The flag lets OnTransferDone name the real cause.
        r->overCap_ = true;
        return 0;
    }
    r->body_.insert(r->body_.end(), data, data + bytes);
    r->downloaded_ += bytes;
    return bytes;
}

size_t WebRequest::WriteHeader(char* data, size_t size, size_t n, void* self) {
    auto* r = static_cast<WebRequest*>(self);
    const size_t bytes = size * n;
    std::string_view line(data, bytes);
    if (line.starts_with("HTTP/")) {
        r->headers_.clear();  // a new response (after a redirect or a 100 Continue)
        return bytes;
    }
    // Lines without a colon, such as the blank one that ends the headers, are accepted but not
    // stored. The first colon splits, so values may hold more of them.
    const size_t colon = line.find(':');
    if (colon != std::string_view::npos)
        r->headers_.emplace_back(std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1))));
    return bytes;
}

void WebRequest::Update() {
    if (!easy_) return;
    curl_off_t length = -1;
    if (curl_easy_getinfo(static_cast<CURL*>(easy_), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK)
        contentLength_ = length;
    long code = 0;
    // Curl reports 0 until a status has arrived; skipping it keeps the last known one, for example
    // the redirect's while the next hop connects.
    if (curl_easy_getinfo(static_cast<CURL*>(easy_), CURLINFO_RESPONSE_CODE, &code) == CURLE_OK && code > 0)
        responseCode_ = code;
}

void WebRequest::OnTransferDone(int curlCode) {
    Update();
    const auto code = static_cast<CURLcode>(curlCode);
    // Tested before the general error, because a body cut by WriteBody would otherwise be reported
    // as a failed write.
    if (overCap_ || code == CURLE_FILESIZE_EXCEEDED) {
        Finish(Result::ConnectionError, "Response larger than the " + std::to_string(Cap()) + " bytes allowed");
        return;
    }
    if (code != CURLE_OK) {
        std::string text = errorBuffer_[0] ? std::string(errorBuffer_) : std::string(curl_easy_strerror(code));
        Finish(Result::ConnectionError, std::move(text));
        return;
    }
    // The body stays in place, so text() still gives the server's error page.
    if (responseCode_ >= 400) {
        Finish(Result::ProtocolError, "HTTP/1.1 " + std::to_string(responseCode_));
        return;
    }
    if (FollowRedirect()) return;
    if (client_) client_->Remove(this);  // the transfer is over; decoding needs no handle
    Complete();
}

void WebRequest::Complete() {
    switch (kind_) {
        case Kind::Text:
        case Kind::Bytes:
            Finish(Result::Success, {});
            return;
        case Kind::Image: {
            auto texture = std::make_shared<Texture>();
            ImageLimits limits;
            limits.maxBytes = static_cast<size_t>(Cap());
            if (!texture->LoadImage(body_, limits)) {
                Finish(Result::DataProcessingError, "Response is not a PNG or JPEG image");
                return;
            }
            texture_ = std::move(texture);
            Finish(Result::Success, {});
            return;
        }
        case Kind::Pack: {
            // The hash covers the bytes as received and is checked before they are parsed as an
            // archive.
            const Hash128 got = Hash128::Of(body_);
            if (got != hash_) {
                Log::Warning("Pack ", packName_, " from ", url_, " hashes to ", got.ToString(), ", not ",
                             hash_.ToString(), "; not stored");
                Finish(Result::DataProcessingError, "Pack does not match its hash");
                return;
            }
            // Opened before it is stored, so the cache never holds a version that does not read.
            auto pack = ContentPack::FromBytes(std::move(body_), packName_);
            // The vector was moved from and its state is unspecified; clearing makes data() and
            // text() reliably empty.
            body_.clear();
            if (!pack) {
                Finish(Result::DataProcessingError, "Response is not a content pack");
                return;
            }
            // The body has been given away, so the bytes to store come from the pack. A failed
            // write does not fail the request.
            if (!cache_->WriteChecked(packName_, hash_, pack->archiveBytes()))
                Log::Warning("Pack ", packName_, " could not be cached; it is used for this run only");
            pack_ = std::move(pack);
            Finish(Result::Success, {});
            return;
        }
    }
}

void WebRequest::ServeFromCache() {
    if (auto pack = cache_->Load(packName_, hash_)) {
        pack_ = std::move(pack);
        fromCache_ = true;
        // No server answered; the status is set by hand so that callers checking for 200 treat
        // both sources alike.
        responseCode_ = 200;
        Finish(Result::Success, {});
        return;
    }
    // The cached copy went bad and was dropped: fetch it again.
    start_ = Start::Transfer;
    if (BeginTransfer()) curl_multi_add_handle(client_->multi_, static_cast<CURL*>(easy_));
}

float WebRequest::downloadProgress() const {
    // Comes first because a success may have no known length, as with a cached pack. Otherwise 500
    // of 2000 bytes gives 0.25.
    if (result_ == Result::Success) return 1.0f;
    if (contentLength_ <= 0) return 0.0f;
    return std::min(1.0f, static_cast<float>(static_cast<double>(downloaded_) / static_cast<double>(contentLength_)));
}

std::optional<std::string> WebRequest::GetResponseHeader(std::string_view name) const {
    // When a header was sent more than once, the first one received is returned.
    for (const auto& [k, v] : headers_)
        if (EqualsIgnoreCase(k, name)) return v;
    return std::nullopt;
}

void WebRequest::Awaiter::await_suspend(Routine::Handle h) const {
    // The lambda holds its own reference to the flag, so the wait stays valid after the request is
    // destroyed.
    h.promise().predicate = [flag = done] { return *flag; };
    detail::BeginWait(h.promise(), Routine::promise_type::Wait::Until);
}

}  // namespace platform
