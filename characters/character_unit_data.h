#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/json_fwd.h"
#include "platform/core/vector2.h"
#include "platform/data/fields.h"
#include "play/persistence/json_field_codec.h"

// The face a character shows when it is not asleep.
enum class CharacterEmotion : int32_t {
    Default = 0,
    Angry = 1,
    Confused = 2,
    Happy = 3,
    Sad = 4,
    Scared = 5,
    Surprised = 6
};

// The pose a character was in.
enum class CharacterActivity : int32_t { Nothing = 0, Sit = 1, Sleep = 2, Yoga = 3, Run = 4, FloatingSpace = 5 };

// A saved node transform: position and scale rounded to 3 decimals (halves to even), so saves do
// not churn on float noise; the rotation is kept as it was.
struct TransformData {
    std::vector<double> m_position{0, 0};
    float m_rotation = 0;
    std::vector<double> m_scale{0, 0};

    TransformData() = default;
    TransformData(float posX, float posY, float scaleX, float scaleY, float rotation);

    void Describe(platform::Fields& f) {
        f.Field("m_position", m_position);
        f.Field("m_rotation", m_rotation);
        f.Field("m_scale", m_scale);
    }
};

// Where a character is. An empty `m_currentScene` means in no location (the side panel).
struct CharacterSceneData {
    std::string m_currentScene;
    TransformData m_characterTrans;
    TransformData m_partTrans;
    std::string m_parent;
    int32_t m_siblingIndex = 0;
    CharacterActivity m_activity = CharacterActivity::Nothing;

    CharacterSceneData() = default;
    CharacterSceneData(std::string currentScene, TransformData characterTrans, TransformData partTrans,
                       std::string parent, int32_t siblingIndex, CharacterActivity activity)
        : m_currentScene(std::move(currentScene)),
          m_characterTrans(characterTrans),
          m_partTrans(partTrans),
          m_parent(std::move(parent)),
          m_siblingIndex(siblingIndex),
          m_activity(activity) {}

    void Describe(platform::Fields& f) {
        f.Field("m_currentScene", m_currentScene);
        f.Field("m_characterTrans", m_characterTrans);
        f.Field("m_partTrans", m_partTrans);
        f.Field("m_parent", m_parent);
        f.Field("m_siblingIndex", m_siblingIndex);
        f.Field("m_activity", m_activity);
    }
};

// One sprite part of a character's look.
struct CharacterComponentData {
    std::string m_componentID;
    int32_t m_componentType = 0;  // 0: removed
    std::vector<uint8_t> m_componentColor{255, 255, 255, 255};
    bool m_componentIsShowing = true;

    CharacterComponentData() = default;
    CharacterComponentData(std::string id, int32_t type, std::vector<uint8_t> color, bool isShowing)
        : m_componentID(std::move(id)),
          m_componentType(type),
          m_componentColor(std::move(color)),
          m_componentIsShowing(isShowing) {}

    void Describe(platform::Fields& f) {
        f.Field("m_componentID", m_componentID);
        f.Field("m_componentType", m_componentType);
        f.Field("m_componentColor", m_componentColor);
        f.Field("m_componentIsShowing", m_componentIsShowing);
    }
};

// One object held or worn, by slot. The object records belong to the location save's format
// and travel here untouched: the held object's own record, then those of the objects inside it.
struct CharacterObjectData {
    std::vector<platform::Json> m_objectData;
    std::string m_id;

    // Out of line, so that the includers need not see the whole JSON library.
    CharacterObjectData();
    CharacterObjectData(std::string id, std::vector<platform::Json> objectData);
    CharacterObjectData(const CharacterObjectData&);
    CharacterObjectData(CharacterObjectData&&) noexcept;
    CharacterObjectData& operator=(const CharacterObjectData&);
    CharacterObjectData& operator=(CharacterObjectData&&) noexcept;
    ~CharacterObjectData();

    // Fields of object record i; empty (or (0, 0)) when the record or the field is absent.
    std::string GetObjectName(size_t i) const { return Text(i, "m_objectName"); }
    std::string GetTemplatePath(size_t i) const { return Text(i, "m_templatePath"); }
    std::string GetOriginScene(size_t i) const { return Text(i, "m_originalScene"); }
    platform::Vector2 GetLocalPosition(size_t i) const;

    void Describe(platform::Fields& f);

private:
    std::string Text(size_t i, const char* key) const;
};

// One saved character: design, face, placement, held objects.
struct CharacterUnitData {
    std::vector<uint8_t> m_skinColor{255, 255, 255, 255};
    CharacterEmotion m_emotion = CharacterEmotion::Default;
    CharacterSceneData m_sceneData;
    std::vector<CharacterComponentData> m_componentData;
    std::vector<CharacterObjectData> m_objectsOnChar;
    int32_t m_specialCostumeIndex = 0;  // 0: none

    CharacterUnitData() = default;
    CharacterUnitData(std::vector<uint8_t> skinColor, CharacterEmotion emotion,
                      std::vector<CharacterComponentData> componentData, std::vector<CharacterObjectData> objectData,
                      int32_t specialCostumeIndex)
        : m_skinColor(std::move(skinColor)),
          m_emotion(emotion),
          m_componentData(std::move(componentData)),
          m_objectsOnChar(std::move(objectData)),
          m_specialCostumeIndex(specialCostumeIndex) {}
    CharacterUnitData(CharacterSceneData sceneData, std::vector<uint8_t> skinColor, CharacterEmotion emotion,
                      std::vector<CharacterComponentData> componentData, std::vector<CharacterObjectData> objectData,
                      int32_t specialCostumeIndex)
        : CharacterUnitData(std::move(skinColor), emotion, std::move(componentData), std::move(objectData),
                            specialCostumeIndex) {
        m_sceneData = std::move(sceneData);
    }

    void SetSceneData(CharacterSceneData sceneData) { m_sceneData = std::move(sceneData); }

    void Describe(platform::Fields& f) {
        f.Field("m_skinColor", m_skinColor);
        f.Field("m_emotion", m_emotion);
        f.Field("m_sceneData", m_sceneData);
        f.Field("m_componentData", m_componentData);
        f.Field("m_objectsOnChar", m_objectsOnChar);
        f.Field("m_specialCostumeIndex", m_specialCostumeIndex);
    }
};
