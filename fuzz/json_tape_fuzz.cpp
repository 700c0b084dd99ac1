// Any text parsed as a tape, against the document reader: both accept the same texts, and the
// tape's document copy equals the document, value for value and in member order.
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "platform/core/json_tape.h"
#include "platform/core/json_text.h"
#include "platform/core/json_view.h"

namespace {

// Equal documents can still differ in number kind (0 as signed or unsigned); the tape keeps the
// document's.
bool SameKinds(const platform::Json& a, const platform::Json& b) {
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (!a.is_structured()) return true;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
        if (!SameKinds(*i, *j)) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz_support::Text(data, size);
    // Both readers bound the depth while they read, at the same level.
    bool domTooDeep = false, tapeTooDeep = false;
    const std::optional<platform::Json> parsed = platform::JsonText::Parse(text, platform::JsonText::kMaxDepth, &domTooDeep);
    const std::optional<platform::JsonTape> tape = platform::JsonTape::Parse(text, platform::JsonText::kMaxDepth, &tapeTooDeep);
    if (parsed.has_value() != tape.has_value() || domTooDeep != tapeTooDeep) __builtin_trap();
    if (!tape) return 0;
    const platform::Json& dom = *parsed;
    const platform::Json copy = tape->Root().ToJson();
    // NaN never parses, so equality is exact; dumps also compare member order.
    if (copy != dom || copy.dump() != dom.dump() || !SameKinds(copy, dom)) __builtin_trap();
    return 0;
}
