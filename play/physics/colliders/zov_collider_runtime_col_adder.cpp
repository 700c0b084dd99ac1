/*
 * Extends a move collider's rule list from the type table, and its owner's stick rules along with
 * it. For each kind of the object it walks the resolved rules, skips places that already have one
 * and appends a collision rule for the others. A rule that sticks also gets a stick event, named
 * from the same part and place. The collider's controller link and move part must be set
 * beforehand, or nothing is added.
 */
#include "play/physics/colliders/zov_collider_runtime_col_adder.h"

#include <algorithm>
#include <string>

#include "platform/core/node.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/i_collision_controller.h"
#include "play/physics/colliders/i_stick_rule_list.h"
#include "play/physics/colliders/zov_common_object_collision_data_checker.h"
#include "play/physics/colliders/zov_move_collider.h"
#include "play/physics/colliders/zov_move_collider_part.h"

namespace {
bool EndsWith(const std::string& s, std::string_view suffix) {
    // The size test comes first because the subtraction would wrap round for a string shorter than
    // the suffix.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

ZovColliderRuntimeColAdder::ZovColliderRuntimeColAdder(ZovMoveCollider* collider) {
    if (!collider) return;
    ICollisionController* controller = collider->CollisionController();
    const ZovCommonObjectCollisionDataChecker* checker = controller ? controller->CommonObjectColDataChecker() : nullptr;
    ZovMoveColliderPart* part = collider->m_moveCollideableData.m_moveColliderPart.Get();
    if (!checker || !part) return;
    const std::string movePart = part->node()->name();
    ZovObject* owner = collider->Owner();
    IStickRuleList* stickable = owner ? owner->ComponentSystem().GetComponent<IStickRuleList>() : nullptr;
    std::vector<CollisionData>& triggers = collider->m_collisionTriggers;
    // Room for every rule at once rather than growing to it.
    size_t rules = triggers.size();
    for (ObjectType type : collider->m_moveCollideableData.m_objectType)
        if (auto found = checker->ColWith.find(type); type != ObjectType::NonCommon && found != checker->ColWith.end())
            rules += found->second.size();
    triggers.reserve(rules);

    for (ObjectType type : collider->m_moveCollideableData.m_objectType) {
        if (type == ObjectType::NonCommon) continue;
        auto found = checker->ColWith.find(type);
        if (found == checker->ColWith.end()) continue;
        // Inherited rules stand first in this list, so when a kind and its base both name the same
        // place, the base's rule is added and the kind's own is skipped as a duplicate.
        for (const CommonObjectCollideWith& rule : found->second) {
            const std::string& id = rule.m_colliderID;
            // An authored rule for the place wins, whatever its comparison; a rule reached through
            // two kinds is added once.
            if (std::any_of(triggers.begin(), triggers.end(),
                            [&](const CollisionData& c) { return c.m_otherColliderId == id; }))
                continue;
            CollisionData& added = triggers.emplace_back();
            added.m_colliderId = movePart;
            added.m_otherColliderId = id;
            added.m_comparisonOther = rule.m_comparisonType;
            added.m_isTrigger = rule.m_isTrigger;
            added.m_needSubPartCol = rule.m_needSubPartCol;
            added.m_usingBottomDistance = rule.m_usingBottomDistance;
            // The event id is the stem of the stick events too; written where it is kept.
            std::string& stem = added.m_senderEv.m_eventId;
            // The 8 covers "ev_col_" (7) and the joining "_" (1). Part "Body" and place "ShelfCol"
            // need 8 + 4 + 8 = 20 characters for "ev_col_Body_ShelfCol".
            stem.reserve(8 + movePart.size() + id.size());
            stem.append("ev_col_").append(movePart).append("_").append(id);

            // The collision rule is already in the list here; these cases only go without a stick
            // event.
            if (rule.m_isTrigger || EndsWith(id, "SurfaceCol") || rule.m_handleOwnStick || !stickable) continue;
            // The first name equals what SendEvent builds from this rule for the collision type
            // "submit", such as "ev_col_Body_ShelfCol_submit", so a change to the stem or suffix
            // must be made on both sides.
            StickableEv stick(stem + "_submit", "ev_sticked_" + movePart + "_" + id, rule.m_stickOffset,
                              rule.m_stickRotation, rule.m_stickMode, rule.m_lockPosAndRotationWhenSticking);
            if (rule.m_stickMode == StickMode::TransformToTransform) {
                platform::Node* parts = owner->Parts().Trans();
                if (parts && !rule.m_moveTransform.empty()) {
                    platform::Node* move = parts->Find(rule.m_moveTransform);
                    stick.m_moveTransform = move ? move : parts->FindDeep(rule.m_moveTransform);
                }
                // The place side is taken from the rule as it is; only the move side is looked up
                // here, below the owner's parts.
                stick.m_placeTransform = rule.m_placeTransform;
            }
            stickable->StickEvs().push_back(std::move(stick));
            stickable->SetStickSound("stickable");
        }
    }
}
