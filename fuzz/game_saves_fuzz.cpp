// The game's own save files read through the JSON persister: the characters file, the app
// settings file, and the rate prompt's and the privacy notice's records. Whatever loads must
// save and load again without trouble.
#include <cstdint>
#include <string>

#include "characters/character_persister_data.h"
#include "framework/persistence/json_data_serializer.h"
#include "fuzz/fuzz_support.h"
#include "outreach/privacy_policy_persister.h"
#include "outreach/rate_persister.h"
#include "play/persistence/zov_persister_data.h"

namespace {

template <class T>
void RoundTrip(IDataSerializer& s, std::string_view text) {
    const T first = s.LoadJsonText<T>(text);
    const std::string saved = s.ToJson(first, false);
    (void)s.LoadJsonText<T>(saved);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (fuzz_support::QuietHeadless(), true);
    (void)ready;
    JsonDataSerializer serializer;
    const auto text = fuzz_support::Text(data, size);
    RoundTrip<CharacterPersisterData>(serializer, text);
    RoundTrip<ZovPersisterData>(serializer, text);
    RoundTrip<RatePersisterData>(serializer, text);
    RoundTrip<PrivacyPolicyPersisterData>(serializer, text);
    return 0;
}
