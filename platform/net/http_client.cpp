/*
 * Drives the App's web requests through one libcurl multi handle without blocking the frame. A
 * request registers with Add() and waits; the next Poll() ends it or starts its transfer, and
 * later polls move the data and hand over results. The list holds plain pointers, so a request
 * must leave through Remove() before it is destroyed.
 */
#include "platform/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "platform/net/web_request.h"

namespace platform {

HttpClient::HttpClient(App& app) : app_(app) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    hook_ = app_.AddHook(AppPhase::Poll, [this] { Poll(); });
}

HttpClient::~HttpClient() {
    app_.RemoveHook(hook_);
    // Iterates over a copy, since a request can call Remove() while it ends and so change
    // requests_.
    auto live = requests_;
    for (WebRequest* r : live) r->Abort();
    requests_.clear();
    curl_multi_cleanup(multi_);
}

HttpClient& HttpClient::For(App& app) {
    if (auto* c = app.Service<HttpClient>()) return *c;
    return app.AddService(std::make_unique<HttpClient>(app));
}

void HttpClient::Add(WebRequest* request) { requests_.push_back(request); }

void HttpClient::Remove(WebRequest* request) {
    if (request->easy_) {
        // libcurl needs the easy handle detached from the multi handle before it is freed.
        curl_multi_remove_handle(multi_, static_cast<CURL*>(request->easy_));
        curl_easy_cleanup(static_cast<CURL*>(request->easy_));
        request->easy_ = nullptr;
    }
    request->client_ = nullptr;
    requests_.erase(std::remove(requests_.begin(), requests_.end(), request), requests_.end());
}

void HttpClient::Poll() {
    // Requests queued since the last poll: cache hits and refusals end here, the rest start.
    for (WebRequest* r : std::vector<WebRequest*>(requests_)) {
        // A request with an easy handle is already in transfer and must not be started twice.
        if (r->easy_ || r->isDone()) continue;
        switch (r->start_) {
            case WebRequest::Start::Fail:
                r->Finish(WebRequest::Result::DataProcessingError, r->startError_);
                break;
            case WebRequest::Start::FromCache:
                r->ServeFromCache();
                break;
            case WebRequest::Start::Transfer:
                if (r->BeginTransfer()) curl_multi_add_handle(multi_, static_cast<CURL*>(r->easy_));
                break;
        }
    }
    if (requests_.empty()) return;
    int running = 0;
    curl_multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        WebRequest* r = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&r));
        // The result is read from msg before the call, because msg is no longer valid once its
        // easy handle is removed.
        if (r) r->OnTransferDone(static_cast<int>(msg->data.result));
    }
    // A fresh copy, so requests removed during this poll get no Update().
    for (WebRequest* r : std::vector<WebRequest*>(requests_)) r->Update();
}

}  // namespace platform
