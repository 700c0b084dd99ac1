/*
 * Checks when a finished web request counts as failed, first on a plain struct and then on real
 * requests. HasErrors accepts both types, so both have to offer the same responseCode() and
 * result() readings. The live half sends requests to a local server and waits for each to finish
 * before asking.
 */
#include "framework/ext/value/web_request_ext.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/net_test.h"

namespace {

// The two readings the extension takes from a finished request.
struct FinishedRequest {
    enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };
    long code;
    Result kind;
    long responseCode() const { return code; }
    Result result() const { return kind; }
};

TEST(WebRequestExtTest, ErrorsByResultKindAndOptionallyByStatus) {
    using R = FinishedRequest::Result;
    struct Case {
        long code;
        R kind;
        bool checkStatus;
        bool expected;
    };
    // The result kind decides first: 200 with DataProcessingError is an error even with the status
    // check off. The check can only add errors, and a request still in progress is not one.
    for (const Case& c : std::vector<Case>{
             {200, R::Success, true, false},
             {200, R::Success, false, false},
             {204, R::Success, true, true},  // any code but 200 fails the status check
             {204, R::Success, false, false},
             {0, R::ConnectionError, false, true},
             {404, R::ProtocolError, false, true},
             {200, R::DataProcessingError, false, true},
             {200, R::InProgress, false, false},
         }) {
        EXPECT_EQ(WebRequestExt::HasErrors(FinishedRequest{c.code, c.kind}, c.checkStatus), c.expected)
            << c.code << " " << static_cast<int>(c.kind) << " " << c.checkStatus;
    }
}

}  // namespace


namespace {

class WebRequestExtLiveTest : public net_test::NetTest {};

TEST_F(WebRequestExtLiveTest, ReadsFinishedEngineRequests) {
    // The server answers with the status named in the path, so /status/404 returns 404 and one
    // route serves each row.
    http.server().Get("/status/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
        res.status = std::stoi(req.matches[1]);
        res.set_content("body", "text/plain");
    });
    http.Start();
    struct Case {
        int status;
        bool checkStatus;
        bool expected;
    };
    for (const Case& c : std::vector<Case>{{200, true, false}, {204, true, true}, {204, false, false}, {404, false, true}}) {
        auto r = platform::WebRequest::Get(http.Url("/status/" + std::to_string(c.status)));
        r->Send();
        // Waiting matters: an unfinished request is not an error, as the table above shows, so the
        // rows expecting false could pass without testing anything.
        ASSERT_TRUE(StepUntilDone(*r)) << c.status;
        EXPECT_EQ(WebRequestExt::HasErrors(*r, c.checkStatus), c.expected) << c.status << " " << c.checkStatus;
    }
    // This one never reaches the HTTP server. It still has to finish, and to count as an error
    // with the status check off.
    auto refused = platform::WebRequest::Get("file:///etc/hostname");
    refused->Send();
    ASSERT_TRUE(StepUntilDone(*refused));
    EXPECT_TRUE(WebRequestExt::HasErrors(*refused, false));
}

}  // namespace
