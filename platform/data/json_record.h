#pragma once
#include <string>
#include <string_view>

#include "platform/core/json_fwd.h"
#include "platform/data/fields.h"
#include "platform/core/json_view.h"

namespace platform {

// Plain records (save data, data assets) to and from compact JSON text through Describe.
class JsonRecord {
public:
    template <Describable T>
    static std::string ToJson(const T& record) {
        std::string text;
        Fields::WriteText(record, text);
        return text;
    }
    // Where the caller has the whole JSON library.
    template <Describable T, class J = Json>
    static J ToJsonValue(const T& record) {
        J out = J::object();
        Fields w = Fields::Writer(out);
        const_cast<T&>(record).Describe(w);
        return out;
    }
    enum class ParseResult { Ok, Empty, Malformed, NotAnObject };
    // Missing keys keep the record's defaults. Text that is not a JSON object is not a record, and
    // neither is one nested past the depth limit.
    template <Describable T>
    static ParseResult FromJson(std::string_view text, T& record, const std::string& source = "") {
        return ReadText(text, &record, &DescribeOf<T>, source);
    }
    template <Describable T>
    static bool FromJsonValue(JsonView j, T& record, const std::string& source = "") {
        return ReadValue(j, &record, &DescribeOf<T>, source);
    }

private:
    using DescribeFn = void (*)(void*, Fields&);
    template <class T>
    static void DescribeOf(void* record, Fields& f) {
        static_cast<T*>(record)->Describe(f);
    }
    static ParseResult ReadText(std::string_view text, void* record, DescribeFn describe, const std::string& source);
    static bool ReadValue(JsonView j, void* record, DescribeFn describe, const std::string& source);
};

}  // namespace platform
