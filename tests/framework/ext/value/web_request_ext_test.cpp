#include "framework/ext/value/web_request_ext.h"

#include <gtest/gtest.h>

#include <vector>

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
