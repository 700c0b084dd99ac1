// The language-table reader on arbitrary text: it must never crash, and every pair it returns
// must be a plain id and text as the format allows (no quotes inside).
#include <cstdlib>

#include "framework/persistence/c_json.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (fuzz_support::QuietHeadless(), true);
    (void)ready;
    const CJson reader;
    const CJson::Table table = reader.Deserialize(fuzz_support::Text(data, size));
    for (const auto& [id, text] : table) {
        if (id.find('"') != std::string::npos || text.find('"') != std::string::npos) std::abort();
    }
    return 0;
}
