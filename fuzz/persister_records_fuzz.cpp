// Save records through the JSON persister's reader, with the field kinds the game's saves use.
// Whatever a record reads must write back and read again to the same text: a value that does
// not survive its own save would be lost on the next start.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/persistence/json_data_serializer.h"
#include "framework/persistence/serializable_dictionary.h"
#include "framework/values/range_data.h"
#include "fuzz/fuzz_support.h"
#include "platform/data/fields.h"

using platform::Fields;

namespace {

enum class Kind { None = 0, Food = 1, Toy = 5 };

struct Item {
    int m_id = 0;
    int64_t m_stamp = 0;
    std::string m_name;
    float m_scale = 1;
    bool m_locked = false;
    Kind m_kind = Kind::None;
    platform::Vector2 m_pos;
    platform::Vector3 m_rot;
    void Describe(Fields& f) {
        f.Field("m_id", m_id);
        f.Field("m_stamp", m_stamp);
        f.Field("m_name", m_name);
        f.Field("m_scale", m_scale);
        f.Field("m_locked", m_locked);
        f.Field("m_kind", m_kind);
        f.Field("m_pos", m_pos);
        f.Field("m_rot", m_rot);
    }
};

struct Record {
    uint32_t m_version = 0;
    double m_time = 0;
    std::string m_owner;
    std::vector<int> m_order;
    std::vector<std::string> m_names;
    std::vector<Item> m_items;
    Item m_held;
    RangeData m_range;
    SerializableDictionary<std::string, int> m_counts;
    SerializableDictionary<int, Item> m_byId;
    void Describe(Fields& f) {
        f.Field("m_version", m_version);
        f.Field("m_time", m_time);
        f.Field("m_owner", m_owner);
        f.Field("m_order", m_order);
        f.Field("m_names", m_names);
        f.Field("m_items", m_items);
        f.Field("m_held", m_held);
        f.Field("m_range", m_range);
        f.Field("m_counts", m_counts);
        f.Field("m_byId", m_byId);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (fuzz_support::QuietHeadless(), true);
    (void)ready;
    JsonDataSerializer serializer;
    IDataSerializer& s = serializer;
    const Record first = s.LoadJsonText<Record>(fuzz_support::Text(data, size));
    const std::string saved = s.ToJson(first, false);
    const Record second = s.LoadJsonText<Record>(saved);
    if (s.ToJson(second, false) != saved) std::abort();
    return 0;
}
