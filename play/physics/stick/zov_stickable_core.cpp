/*
 * Decides from collision events whether the owner gets stuck into a place, and keeps the state of
 * a running stick. OnReceiveEvent picks the first matching rule, and the rule's values go to the
 * long virtual DoStick, which a subclass can replace with an animated one. Whichever runs,
 * BeginStick opens the stick and OnStickDone closes it, and the Final values in between hold the
 * pose being aimed at. Saving reads those values, so a save made in mid-stick stores the end pose.
 */
#include "play/physics/stick/zov_stickable_core.h"

#include <algorithm>
#include <cctype>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/i_scene_starter.h"
#include "framework/engine/lookup.h"
#include "framework/engine/ruvo_engine.h"
#include "framework/ext/scene/transform_ext.h"
#include "framework/ext/value/float_ext.h"
#include "framework/ext/value/unicode_text.h"
#include "platform/core/log.h"
#include "platform/data/component_registry.h"
#include "platform/data/json_record.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/events/collision_sender_ev.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/collision/zov_collision_controller.h"
#include "play/physics/i_outer_space_recorder.h"
#include "play/persistence/game_data_model.h"
#include "play/physics/colliders/i_sticked_done_listener.h"
#include "play/physics/colliders/zov_move_collider.h"
#include "play/physics/colliders/zov_move_collider_part.h"
#include "play/physics/colliders/zov_place_collider.h"
#include "play/physics/colliders/zov_place_collider_part.h"

using platform::Vector2;

QLLBY_REGISTER_COMPONENT(ZovStickableCore);

void ZovStickableCore::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_stickEvs, m_stickSound);
}

void ZovStickableCore::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    m_gameController = GameController();
}

void ZovStickableCore::AfterInitComponent() { ZovComponentActive::AfterInitComponent(); }

// Looked up at each call; null when there is no game controller or no collision controller of this
// type, which callers have to check.
ZovCollisionController* ZovStickableCore::CollisionController() const {
    ZovGameController* game = m_gameController.Get();
    return game ? dynamic_cast<ZovCollisionController*>(game->GetController(ComponentControllerKind::Collision))
                : nullptr;
}

// Returns true once a rule has matched, even if the stick could not be carried out. Only the first
// match is used, so the order of m_stickEvs matters. The base class sees the event first, whatever
// the state of the owner, and its result is not used.
bool ZovStickableCore::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    ZovComponentActive::OnReceiveEvent(ev, scope);
    ZovObject* owner = Owner();
    if (!IsActive() || !owner || owner->Trashed) return false;
    // Only a collision says what to stick into what.
    const auto* collision = dynamic_cast<const CollisionSenderEv*>(&ev);
    if (!collision) return false;
    for (const StickableEv& rule : m_stickEvs) {
        if (!rule.Matches(ev, scope, false)) continue;
        const OnCollideData& data = collision->m_data;
        ZovCollideable* moveCollider = data.m_collider.Get();
        ZovPlaceCollider* placeCollider = data.m_otherCollider.Get();
        ZovMoveColliderPart* childArea = data.m_colliderData.m_moveColliderPart.Get();
        // The event carries the general part type; a part that is not a place part becomes null
        // here and ends in the warning below.
        auto* parentArea = dynamic_cast<ZovPlaceColliderPart*>(data.m_otherColliderData.m_unmoveColliderPart.Get());
        ZovObject* child = moveCollider ? moveCollider->Owner() : nullptr;
        ZovObject* parent = placeCollider ? placeCollider->Owner() : nullptr;
        if (!child || !parent || !childArea || !parentArea) {
            platform::Log::Warning("ZovStickableCore on ", owner->name(), ": event ", ev.m_eventId,
                                   " names a collider or part that is gone; not stuck");
            return true;
        }
        DoStick(rule, parent, parentArea, child, childArea);
        return true;
    }
    return false;
}

void ZovStickableCore::DoStick(const StickableEv& ev, ZovObject* parent, ZovPlaceColliderPart* parentArea,
                               ZovObject* child, ZovMoveColliderPart* childArea) {
    // A rule without a scale keeps the child's scale as it is at this stick; the rule itself stays
    // unscaled so that a later stick of another size keeps that one's.
    Vector2 scaleTo = ev.m_scaleTo;
    // For instance, a rule scale of (0, 0) on a child scaled to (0.8, 0.8) gives a target of (0.8,
    // 0.8), so the stick leaves the size alone.
    if (scaleTo.SqrMagnitude() < kMinScaleSqr && child) scaleTo = child->RootTransform().LocalScale();
    DoStick(ev.m_stickMode, parent, parentArea, child, childArea, ev.m_duration, ev.m_offset, ev.m_rotation, scaleTo,
            ev.m_onStickedEv, ev.m_moveTransform.Get(), ev.m_placeTransform, ev.m_lockPosAndRotationWhenSticking);
}

// Passes the child's present angle and scale as targets and -1 as the duration, which the animated
// version takes as "no time". When the child is the owner, nothing is left to animate and the
// stick ends within this call. Without a child nothing happens and senderEv is not sent.
void ZovStickableCore::DoStick(ZovObject* parent, ZovPlaceColliderPart* parentArea, ZovObject* child,
                               ZovMoveColliderPart* childArea, const BaseSenderEv& senderEv) {
    if (!child) return;
    platform::Node* parts = child->Parts().Trans();
    const float rotation = parts ? TransformExt::LocalRotation(parts) : 0.0f;
    DoStick(StickMode::Free, parent, parentArea, child, childArea, -1.0f, Vector2(0, 0), rotation,
            child->RootTransform().LocalScale(), StickableSenderEv(senderEv), nullptr, "", false);
}

// Opens a stick: marks both objects as in action and remembers the parent, because OnStickDone is
// not given it and needs it to clear the mark. Each call must be followed by OnStickDone, or the
// marks stay set.
void ZovStickableCore::BeginStick(ZovObject* parent, ZovPlaceColliderPart* parentArea,
                                  ZovMoveColliderPart* childArea) {
    ZovObject* owner = Owner();
    if (owner) owner->IsInAction = true;
    if (parent) parent->IsInAction = true;
    m_stickParent = parent;
    m_stickParentParts = parent ? parent->Parts().Trans() : nullptr;
    m_isSticking = true;
    if (ZovCollisionController* collision = CollisionController()) collision->AddLastStickedData(parentArea, childArea);
    // Rotation and scale tweens already running on the owner would work against the pose this
    // stick sets.
    if (owner) {
        owner->Tweener().StopRotateTweens();
        owner->Tweener().StopScaleTweens();
    }
}

// Also serves as the fallback of the animated version when an object or the place node is missing,
// so it has to accept null arguments.
void ZovStickableCore::DoStick(StickMode, ZovObject* parent, ZovPlaceColliderPart* parentArea, ZovObject* child,
                               ZovMoveColliderPart* childArea, float, Vector2, float rotation, Vector2 scaleTo,
                               const StickableSenderEv& senderEv, platform::Node*, const std::string&, bool) {
    BeginStick(parent, parentArea, childArea);
    // Nothing animates here: the object stays where it is and the stick is over at once.
    if (child) FinalPos = child->RootTransform().LocalPos();
    FinalScale = scaleTo;
    FinalRot = rotation;
    // A virtual call, so a subclass gets to reset its own state before the base version below
    // closes the stick.
    OnStickDone(parentArea, childArea, senderEv);
}

void ZovStickableCore::OnStickDone(ZovPlaceColliderPart* parentArea, ZovMoveColliderPart*,
                                   const StickableSenderEv& evToSend) {
    ZovObject* owner = Owner();
    // The marks and m_isSticking are cleared before listeners and the event run. A listener may
    // start another stick, and clearing them later would end that one's state.
    if (owner) owner->IsInAction = false;
    if (ZovObject* parent = m_stickParent.Get()) parent->IsInAction = false;
    m_isSticking = false;
    // Components on the owner are told directly and first; the event for everyone else goes out at
    // the very end, when the owner's listeners and the outer space recorder have finished.
    if (owner && parentArea)
        for (IStickedDoneListener* listener : owner->ComponentSystem().GetComponents<IStickedDoneListener>())
            listener->OnSticked(parentArea);
    const UnmoveCollideableData* record = parentArea ? parentArea->GetUnmoveCollideableData() : nullptr;
    ZovGameController* game = m_gameController.Get();
    // Only places whose record is flagged as outer space are reported, and only if a controller of
    // that kind can record them.
    if (record && record->m_isOuterSpace && game)
        if (auto* space = dynamic_cast<IOuterSpaceRecorder*>(game->GetController(ComponentControllerKind::OuterSpace)))
            space->OnStickDone(owner);
    StickableSenderEv ev(evToSend);
    BroadcastEvent(ev);
}

// Refuses a place only when a size check applies and fails; a missing part or owner, no matching
// rule or missing size data all count as valid.
bool ZovStickableCore::IsValidToCollide(ZovPlaceColliderPart* placeColliderPart) {
    ZovObject* owner = Owner();
    if (!placeColliderPart || !owner) return true;
    std::string basic = placeColliderPart->node()->name();
    // Numbered copies of a place share one rule: "Seat12" is reduced to "Seat". The lambda takes
    // unsigned char because isdigit is undefined for negative values.
    basic.erase(std::remove_if(basic.begin(), basic.end(), [](unsigned char c) { return std::isdigit(c); }),
                basic.end());
    const std::string basicLower = UnicodeText::ToLowerAscii(basic);
    for (const StickableEv& rule : m_stickEvs) {
        const std::string id = UnicodeText::ToLowerAscii(rule.m_eventId);
        // The rule's id must contain both "submit" and the reduced name, in either order and any
        // case. A name made of digits alone is now empty, and an empty string is found in every
        // id, so any submit rule matches it.
        if (id.find("submit") == std::string::npos || id.find(basicLower) == std::string::npos) continue;
        // The first matching rule decides. Size matters only for FreeForceIn, which has to bring
        // the object inside the place's box; other modes accept any size.
        if (rule.m_stickMode != StickMode::FreeForceIn || !owner->ComponentSystem().GetComponent<ZovMoveCollider>())
            return true;
        const PartData* size = owner->Parts().Data.get();
        auto* box = placeColliderPart->node()->GetComponent<platform::BoxCollider2D>();
        if (!size || !box) return true;
        const platform::Vector3 place = box->bounds().size();
        // Both axes must fit, and an equal size still does: a 2 by 1 object is refused by a 1.5 by
        // 3 place because 2 > 1.5.
        return !(size->m_size.x > place.x || size->m_size.y > place.y);
    }
    return true;
}

// Gives the pose the running stick will end in, or nothing when no stick is running, so that the
// caller leaves the saved pose alone.
std::optional<ZovStickableCore::SavedPose> ZovStickableCore::SavedStickPose() const {
    if (!m_isSticking) return std::nullopt;
    // Right as it stands for an unlocked stick, whose FinalPos is already relative to the root's
    // parent; only the position may need converting, never scale or angle.
    SavedPose pose{FinalPos, FinalScale, FinalRot};
    // A locked stick aims in the place's "Parts" coordinates; the save wants the root's own
    // parent's, or the object would come back somewhere else.
    ZovObject* owner = Owner();
    platform::Node* root = owner ? owner->node() : nullptr;
    platform::Node* places = m_stickParentParts.Get();
    if (FinalPosIsInPlaceParts() && root) {
        // A place without a "Parts" node kept the target in world coordinates.
        const platform::Vector3 aimed{FinalPos.x, FinalPos.y, 0};
        const platform::Vector3 world = places ? places->TransformPoint(aimed) : aimed;
        platform::Node* rootParent = root->parent();
        platform::Vector3 local = rootParent ? rootParent->InverseTransformPoint(world) : world;
        pose.position = {local.x, local.y};
    }
    return pose;
}

// Besides returning the flag, overwrites the owner's saved position, scale and angle while a stick
// is running. With no ownerData only the flag is stored.
ZovStickableSaveModel ZovStickableCore::SaveState(ObjectData* ownerData, bool) {
    ZovStickableSaveModel model;
    if (std::optional<SavedPose> pose = SavedStickPose()) {
        model.m_isSticking = 1;
        // A reload shows the stick finished.
        if (ownerData) {
            ownerData->m_position = {FloatExt::ToDouble(pose->position.x, 3), FloatExt::ToDouble(pose->position.y, 3)};
            ownerData->m_scale = {FloatExt::ToDouble(pose->scale.x, 3), FloatExt::ToDouble(pose->scale.y, 3)};
            // The angle belongs to the "Parts" node, not to the root, so it goes into the parts
            // record and is left out when there is none.
            if (ownerData->m_partsData) ownerData->m_partsData->m_rotation = ObjectCoreData::FoldRotation(pose->rotation);
        }
    }
    return model;
}
