/*
 * Builds, normalises and serializes the saved records of scene nodes. The core constructor takes a
 * node's pose through Round3 and FoldRotation, and the Describe methods name the fields for the
 * serializer. Shared-pointer records go through the codecs at the end, which write them as plain
 * objects and, in lists, leave out null entries. Reading fills a new record before storing it, so
 * a failed decode does not leave a half-filled one behind.
 */
#include "play/persistence/game_data_model.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/node.h"

using platform::Fields;
using platform::Json;

namespace {
// The high limit is about 360 plus the low one, so the two bounds span one turn, and angles a hair
// below zero are left as they are.
constexpr float kRotationLow = -0.0057296f;
constexpr float kRotationHigh = 359.99426f;
}  // namespace

// Halves go to the even neighbour: 0.0625 scales to 62.5 and gives 0.062, while 0.1875 scales to
// 187.5 and gives 0.188. NaN and infinity become 0, which keeps them out of the file.
double ObjectCoreData::Round3(float value) {
    // nearbyint follows the default rounding mode, to nearest with ties to even.
    const double scaled = std::nearbyint(static_cast<double>(value) * 1000.0);
    return std::isfinite(scaled) ? scaled / 1000.0 : 0.0;
}

// For example, -90 becomes 270, 360 becomes 0 and 359.995 becomes about -0.005. At most one turn
// is added, so -400 gives -40; callers should pass angles within about a turn.
float ObjectCoreData::FoldRotation(float degrees) {
    if (!std::isfinite(degrees)) return 0;
    if (degrees < kRotationLow) degrees += 360;
    if (degrees > kRotationHigh) degrees -= 360;
    return degrees;
}

ObjectCoreData::ObjectCoreData(const platform::Node* node, std::string parentPath, std::string templatePath)
    : m_parent(std::move(parentPath)), m_templatePath(std::move(templatePath)) {
    // The two paths are already stored by now, so a null node yields default name and pose but
    // keeps them.
    if (!node) return;
    m_objectName = node->name();
    const platform::Vector3& p = node->localPosition();
    const platform::Vector3& s = node->localScale();
    m_position = {Round3(p.x), Round3(p.y)};
    m_scale = {Round3(s.x), Round3(s.y)};
    m_rotation = FoldRotation(node->localRotationZ());
}

void ObjectCoreData::Describe(Fields& f) {
    f.Field("m_objectName", m_objectName);
    f.Field("m_position", m_position);
    f.Field("m_scale", m_scale);
    f.Field("m_rotation", m_rotation);
    f.Field("m_parent", m_parent);
    f.Field("m_templatePath", m_templatePath);
    f.Field("m_originalScene", m_originalScene);
    // Only writing skips an empty list; in the other modes the field must still be described, or a
    // stored list would not be read.
    if (f.mode() != Fields::Mode::Write || !m_saveableComponent.empty())
        f.Field("m_saveableComponent", m_saveableComponent);
}

// Describe is not virtual: called through an ObjectCoreData reference, it would leave out the
// children.
void ObjectData::Describe(Fields& f) {
    ObjectCoreData::Describe(f);
    QLLBY_FIELDS(f, m_childData);
}

void ZovGamePersisterData::Describe(Fields& f) {
    QLLBY_FIELDS(f, m_mainData, m_tapSize, m_moveableObjects);
}

void ZovGamePersisterData::ResetData() {
    m_moveableObjects.clear();
    m_mainData = nullptr;
    m_tapSize = {};
}

namespace game_data_model_detail {

template <class R>
void RecordPtr<R>::Encode(Fields& f, const std::shared_ptr<R>& v, Json& out) {
    if (v)
        f.EncodeTo(*v, out);
    else
        out = nullptr;
}

template <class R>
void RecordPtr<R>::Write(Fields& f, const std::shared_ptr<R>& v) {
    if (v)
        f.TextOut(*v);
    else
        f.TextNull();
}

// Null is a valid value and clears the pointer. On failure the caller's old record stays
// untouched, since decoding went into a new one.
template <class R>
bool RecordPtr<R>::Decode(Fields& f, platform::JsonView j, std::shared_ptr<R>& v, std::string_view key) {
    if (j.is_null()) {
        v = nullptr;
        return true;
    }
    auto record = std::make_shared<R>();
    if (!f.Decode(j, *record, key)) return false;
    v = std::move(record);
    return true;
}

template <class R>
void RecordPtrList<R>::Encode(Fields& f, const std::vector<std::shared_ptr<R>>& v, Json& out) {
    out = Json::array();
    for (const auto& e : v)
        if (e) out.push_back(f.Encode(*e));
}

template <class R>
void RecordPtrList<R>::Write(Fields& f, const std::vector<std::shared_ptr<R>>& v) {
    f.TextBeginArray();
    for (const auto& e : v)
        if (e) {
            // Announced only for entries that are written, so a skipped null leaves no empty
            // element in the array.
            f.TextElement();
            f.TextOut(*e);
        }
    f.TextEndArray();
}

template <class R>
bool RecordPtrList<R>::Decode(Fields& f, platform::JsonView j, std::vector<std::shared_ptr<R>>& v,
                              std::string_view key) {
    // Checked before the clear, so a value that is not an array leaves the existing list alone.
    // From then on the old content is replaced: a good, a null, a bad and a good entry give two
    // records and a false result.
    if (!j.is_array()) return false;
    v.clear();
    v.reserve(j.size());
    bool ok = true;
    for (const platform::JsonView e : j) {
        if (e.is_null()) continue;
        auto record = std::make_shared<R>();
        if (f.Decode(e, *record, key))
            v.push_back(std::move(record));
        else
            ok = false;  // the good entries stay; the field reports the bad ones
    }
    return ok;
}

// The header only declares these templates, so each codec used elsewhere must be instantiated
// here. A new record type without its line would fail to link.
template struct RecordPtr<ObjectData>;
template struct RecordPtrList<ObjectData>;
template struct RecordPtrList<ObjectChildData>;

}  // namespace game_data_model_detail
