#pragma once
#include <concepts>

#include "platform/net/web_request.h"

// A web request as the extension reads it: the HTTP response code and the kind of result, whose
// enumeration names the three failure kinds.
template <class R>
concept WebRequestResultSource = requires(const R& uwr) {
    { uwr.responseCode() } -> std::convertible_to<long>;
    { uwr.result() == R::Result::ConnectionError } -> std::convertible_to<bool>;
    { uwr.result() == R::Result::ProtocolError } -> std::convertible_to<bool>;
    { uwr.result() == R::Result::DataProcessingError } -> std::convertible_to<bool>;
};

static_assert(WebRequestResultSource<platform::WebRequest>, "the engine's request is what the extension reads");

class WebRequestExt {
public:
    // True when checkStatusCode is set and the response code is not 200, or when the request
    // ended in a connection, protocol or data-processing error.
    template <WebRequestResultSource R>
    static bool HasErrors(const R& uwr, bool checkStatusCode) {
        if (checkStatusCode && uwr.responseCode() != 200) return true;
        const auto result = uwr.result();
        return result == R::Result::ConnectionError || result == R::Result::ProtocolError ||
               result == R::Result::DataProcessingError;
    }
};
