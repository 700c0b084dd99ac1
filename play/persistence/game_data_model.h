#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/data/fields.h"
#include "play/persistence/component_data.h"

namespace platform {
class Node;
}

// The saved state of one node.
struct ObjectCoreData {
    std::string m_objectName;
    // Local x, y; a file may hold fewer entries (read as 0).
    std::vector<double> m_position{0.0, 0.0};
    std::vector<double> m_scale{1.0, 1.0};
    // Degrees about z, folded into about -0.006 to 359.994.
    float m_rotation = 0;
    std::string m_parent;
    std::string m_templatePath;
    std::string m_originalScene;
    // Absent from the file when the node has no filed active components.
    std::vector<ComponentData> m_saveableComponent;

    ObjectCoreData() = default;
    // Name and local pose of the node; a null node gives an empty record.
    ObjectCoreData(const platform::Node* node, std::string parentPath, std::string templatePath);
    virtual ~ObjectCoreData() = default;
    ObjectCoreData(const ObjectCoreData&) = default;
    ObjectCoreData& operator=(const ObjectCoreData&) = default;

    void Describe(platform::Fields& f);

    double PositionX() const { return At(m_position, 0, 0.0); }
    double PositionY() const { return At(m_position, 1, 0.0); }
    double ScaleX() const { return At(m_scale, 0, 1.0); }
    double ScaleY() const { return At(m_scale, 1, 1.0); }

    // A single-precision value widened and rounded to 3 decimals, halves to even.
    static double Round3(float value);
    // Degrees about z as saved: near-360 reads as near 0, negative angles come round once.
    static float FoldRotation(float degrees);

private:
    static double At(const std::vector<double>& v, size_t i, double fallback) { return i < v.size() ? v[i] : fallback; }
};

// One saved node below a root.
struct ObjectChildData : ObjectCoreData {
    using ObjectCoreData::ObjectCoreData;
};

// A root: the gameplay group or one movable object, with every saved node below it, flattened.
struct ObjectData : ObjectCoreData {
    using ObjectCoreData::ObjectCoreData;

    std::vector<std::shared_ptr<ObjectChildData>> m_childData;
    // The record of the root's first child ("Parts"); linked while walking, never saved.
    std::shared_ptr<ObjectChildData> m_partsData;

    void Describe(platform::Fields& f);
};

// A 2D size written as {"x": .., "y": ..}.
struct Vector2Data {
    float x = 0;
    float y = 0;
    void Describe(platform::Fields& f) {
        f.Field("x", x);
        f.Field("y", y);
    }
};

// One location's save file.
struct ZovGamePersisterData {
    std::shared_ptr<ObjectData> m_mainData;
    Vector2Data m_tapSize;
    std::vector<std::shared_ptr<ObjectData>> m_moveableObjects;

    void Describe(platform::Fields& f);
    void ResetData();
};

// The holder the records are known by.
class GameDataModel {
public:
    using ComponentData = ::ComponentData;
    using ObjectCoreData = ::ObjectCoreData;
    using ObjectData = ::ObjectData;
    using ObjectChildData = ::ObjectChildData;
    using ZovGamePersisterData = ::ZovGamePersisterData;
};

// Records are held by shared pointer so that a record keeps its identity while lists grow (the
// restore maps records to nodes); in the file they are plain objects, and null entries are skipped.
namespace game_data_model_detail {
template <class R>
struct RecordPtr {
    static void Encode(platform::Fields& f, const std::shared_ptr<R>& v, platform::Json& out);
    static void Write(platform::Fields& f, const std::shared_ptr<R>& v);
    static bool Decode(platform::Fields& f, platform::JsonView j, std::shared_ptr<R>& v, std::string_view key);
};
template <class R>
struct RecordPtrList {
    static void Encode(platform::Fields& f, const std::vector<std::shared_ptr<R>>& v, platform::Json& out);
    static void Write(platform::Fields& f, const std::vector<std::shared_ptr<R>>& v);
    static bool Decode(platform::Fields& f, platform::JsonView j, std::vector<std::shared_ptr<R>>& v,
                       std::string_view key);
};
}  // namespace game_data_model_detail

template <>
struct platform::FieldCodec<std::shared_ptr<ObjectData>> : game_data_model_detail::RecordPtr<ObjectData> {};
template <>
struct platform::FieldCodec<std::vector<std::shared_ptr<ObjectData>>>
    : game_data_model_detail::RecordPtrList<ObjectData> {};
template <>
struct platform::FieldCodec<std::vector<std::shared_ptr<ObjectChildData>>>
    : game_data_model_detail::RecordPtrList<ObjectChildData> {};
