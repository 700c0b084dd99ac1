#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/app.h"

typedef void CURLM;

namespace platform {

class WebRequest;

// The App's HTTP engine: one libcurl multi handle, driven once a frame from the Poll phase.
// Requests register while they are in flight; when the App goes away first, each is ended as
// aborted and forgets the client.
class HttpClient : public App::ServiceBase {
public:
    explicit HttpClient(App& app);
    ~HttpClient() override;
    // The app's client, made on first use.
    static HttpClient& For(App& app);

    void Poll();
    size_t activeCount() const { return requests_.size(); }

private:
    friend class WebRequest;
    void Add(WebRequest* request);
    void Remove(WebRequest* request);

    App& app_;
    uint64_t hook_ = 0;
    CURLM* multi_ = nullptr;
    std::vector<WebRequest*> requests_;
};

}  // namespace platform
