/*
 * Holds the collision type table as plain data: the asset owns rows, each row owns its rules, and
 * each level's Describe names the fields to read for the one below. The loader starts from a
 * default-constructed table, so the member initialisers are the starting values.
 */
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "framework/values/comparison_type.h"
#include "platform/core/vector2.h"
#include "platform/data/fields.h"
#include "platform/resources/resources.h"
#include "play/engine/events/stickable_ev.h"
#include "play/physics/object_type.h"

// A type rule: what an object of a row's type collides with, and how it sticks there.
struct CommonObjectCollideWith {
    // These strings are the keys of the authored JSON. Renaming one cuts existing tables off from
    // the field, while a member can be renamed freely if its key stays.
    void Describe(platform::Fields& f) {
        f.Field("m_colliderID", m_colliderID);
        f.Field("m_comparisonType", m_comparisonType);
        f.Field("m_isTrigger", m_isTrigger);
        f.Field("m_handleOwnStick", m_handleOwnStick);
        f.Field("m_stickMode", m_stickMode);
        f.Field("m_lockPosAndRotationWhenSticking", m_lockPosAndRotationWhenSticking);
        f.Field("m_moveTransform", m_moveTransform);
        f.Field("m_placeTransform", m_placeTransform);
        f.Field("m_stickOffset", m_stickOffset);
        f.Field("m_stickRotation", m_stickRotation);
        f.Field("m_needSubPartCol", m_needSubPartCol);
        f.Field("m_usingBottomDistance", m_usingBottomDistance);
    }

    std::string m_colliderID;
    // Says how m_colliderID is compared, so the two have to be authored together.
    ComparisonType m_comparisonType = ComparisonType::Match;
    bool m_isTrigger = false;
    bool m_handleOwnStick = false;
    StickMode m_stickMode = StickMode::Free;
    bool m_lockPosAndRotationWhenSticking = false;
    std::string m_moveTransform;
    std::string m_placeTransform;
    platform::Vector2 m_stickOffset{0, 0};
    float m_stickRotation = 0;
    std::string m_needSubPartCol;
    float m_usingBottomDistance = 0;
};

// A row of the type table.
struct CommonObjectCol {
    void Describe(platform::Fields& f) {
        f.Field("m_type", m_type);
        f.Field("m_inheritedFrom", m_inheritedFrom);
        f.Field("m_collideWith", m_collideWith);
    }

    ObjectType m_type = ObjectType::NonCommon;
    ObjectType m_inheritedFrom = ObjectType::NonCommon;  // NonCommon: no base
    // Held by value in authored order; a fresh row has no rules of its own.
    std::vector<CommonObjectCollideWith> m_collideWith;
};

// A play scene's type table, authored as a resource: {"m_commonObjectColsData": [rows]}.
class CommonObjectCollisionData : public platform::Asset {
public:
    std::string_view TypeName() const override { return "CommonObjectCollisionData"; }

    // The root holds this single key, so the rows sit in an array under it, not at the top level
    // of the file.
    void Describe(platform::Fields& f) { f.Field("m_commonObjectColsData", m_commonObjectColsData); }

    std::vector<CommonObjectCol> m_commonObjectColsData;
};
