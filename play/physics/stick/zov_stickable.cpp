/*
 * Turns one stick request into three timed changes of the object (move, turn, scale) and closes it
 * when the third reports completion. DoStick sets up the shared state through the base class,
 * works out a world target, puts the object into the place and only then converts start and target
 * into the coordinates that Move writes. LateUpdateComponent drives the interpolations while the
 * base's m_isSticking is set. A change with nothing to do completes inside the DoStick call
 * itself, so a whole stick can be over before DoStick returns.
 */
#include "play/physics/stick/zov_stickable.h"

#include <cmath>
#include <utility>

#include "framework/audio/sfx_manager.h"
#include "framework/ext/scene/transform_ext.h"
#include "platform/data/component_registry.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/layers/zov_layer_controller.h"
#include "play/physics/collision/zov_collision_controller.h"
#include "play/physics/colliders/zov_move_collider_part.h"
#include "play/physics/colliders/zov_place_collider_part.h"

using platform::Node;
using platform::Vector2;
using platform::Vector3;

QLLBY_REGISTER_COMPONENT(ZovStickable);

namespace {

Vector2 XY(const Vector3& v) { return {v.x, v.y}; }

platform::BoxCollider2D* BoxOf(Node* node) { return node ? node->GetComponent<platform::BoxCollider2D>() : nullptr; }

}  // namespace

// A repeated init starts from an empty map. AfterInitComponent fills it with try_emplace, which
// keeps existing entries, so old offsets would otherwise survive.
void ZovStickable::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovStickableCore::InitComponent(sceneStarter, sceneController);
    m_stickedTransformNormalizedPos.clear();
}

// Records the local position each TransformToTransform rule's moving node has at start-up.
// GetOffsetBasedOnStickMode works with this value, not with where the node is when the stick
// happens. Rules naming the same node share one entry.
void ZovStickable::AfterInitComponent() {
    ZovStickableCore::AfterInitComponent();
    for (const StickableEv& rule : m_stickEvs) {
        Node* move = rule.m_moveTransform.Get();
        if (rule.m_stickMode != StickMode::TransformToTransform || !move) continue;
        m_stickedTransformNormalizedPos.try_emplace(platform::Ref<Node>(move), TransformExt::LocalPos(move));
    }
}

Vector2 ZovStickable::GetForceInMove(const platform::Bounds& child, const platform::Bounds& place) {
    // Zero means the child already fits on this axis. A child at 4..6 in a place at 0..5 gives 5 -
    // 6 = -1; a child at 0..6 in a place at 1..3 is too wide, so the centres decide: 2 - 3 = -1.
    auto axis = [](float childMin, float childMax, float placeMin, float placeMax) {
        if (placeMax - placeMin < childMax - childMin) return (placeMin + placeMax) * 0.5f - (childMin + childMax) * 0.5f;
        if (childMin < placeMin) return placeMin - childMin;
        if (childMax > placeMax) return placeMax - childMax;
        return 0.0f;
    };
    const Vector3 cMin = child.min(), cMax = child.max(), pMin = place.min(), pMax = place.max();
    return {axis(cMin.x, cMax.x, pMin.x, pMax.x), axis(cMin.y, cMax.y, pMin.y, pMax.y)};
}

void ZovStickable::DoStick(StickMode stickMode, ZovObject* parent, ZovPlaceColliderPart* parentArea, ZovObject* child,
                           ZovMoveColliderPart* childArea, float duration, Vector2 offsetMovement, float rotation,
                           Vector2 scaleTo, const StickableSenderEv& senderEv, Node* moveTrans,
                           const std::string& placeTrans, bool lockPosAndRotationWhenSticking) {
    ZovObject* owner = Owner();
    Node* placeNode = parentArea ? parentArea->node() : nullptr;
    // Without an owner, a child or a place node there is nothing to animate, so the base version
    // ends the stick at once and still sends senderEv.
    if (!owner || !child || !placeNode) {
        ZovStickableCore::DoStick(stickMode, parent, parentArea, child, childArea, duration, offsetMovement, rotation,
                                  scaleTo, senderEv, moveTrans, placeTrans, lockPosAndRotationWhenSticking);
        return;
    }
    // Has to come before the offset is computed: it sets m_stickParentParts, which
    // GetOffsetBasedOnStickMode searches and OnStickMove uses for FinalPos.
    BeginStick(parent, parentArea, childArea);
    if (SfxManager* sfx = m_sfxManager.Get(); sfx && !m_stickSound.empty()) sfx->PlaySound(m_stickSound);
    m_isLockPosAndRot = lockPosAndRotationWhenSticking;
    m_totalTweenDone = 0;
    // A newer stick replaces the running one; the old one's completions must not count.
    const int serial = ++m_stickSerial;
    m_tweenMove.reset();
    m_tweenRotation.reset();
    m_tweenScale.reset();

    // A negative duration asks for an immediate move, while zero means the default: -1 becomes 0,
    // 0 becomes 0.22 and 0.5 stays 0.5. After this step zero can only mean "at once".
    if (duration < 0)
        duration = 0;
    else if (duration == 0)
        duration = kDefaultMoveDuration;

    ZovCollisionController* collision = CollisionController();
    Node* root = child->node();
    Vector2 target = XY(root->position());
    Vector2 stickPos{0, 0};
    Vector2 offset{0, 0};
    float bottomY = 0;
    const bool free = stickMode == StickMode::Free || stickMode == StickMode::FreeForceIn;
    ZovObjectBottom* bottom = child->Bottom();
    if (free) {
        if (stickMode == StickMode::FreeForceIn) {
            // The rule's moving node is measured if it has a box, otherwise the touched part. If
            // either box is missing, the object stays where it is, as in Free mode.
            platform::BoxCollider2D* childBox = BoxOf(moveTrans);
            if (!childBox && childArea) childBox = BoxOf(childArea->node());
            platform::BoxCollider2D* placeBox = BoxOf(placeNode);
            if (childBox && placeBox) target += GetForceInMove(childBox->bounds(), placeBox->bounds());
        }
        platform::BoxCollider2D* bottomBox = bottom ? bottom->Box() : nullptr;
        bottomY = bottomBox ? bottomBox->bounds().min().y : root->position().y;
    } else {
        stickPos = collision ? collision->GetStickablePos(parentArea) : XY(placeNode->position());
        offset = GetOffsetBasedOnStickMode(stickMode, child, childArea, parentArea, moveTrans, placeTrans);
        // The height at which the object's bottom will rest after the move, needed now because the
        // layer order is chosen before the move starts. In BottomCenterToParent the offset is the
        // bottom position itself, so the two cancel out and bottomY equals stickPos.y.
        bottomY = stickPos.y - offset.y + (bottom ? bottom->NormalizedBottomPos.y : 0.0f);
    }
    IntoPlace(child, parent, placeNode, bottomY);
    // Computed after IntoPlace because GetRotationMovementOffset zeroes the root's local rotation,
    // which is relative to the new parent. A free stick keeps the world target found above.
    if (!free) target = stickPos - offset + GetRotationMovementOffset(stickMode, moveTrans);

    platform::Ref<ZovPlaceColliderPart> area(parentArea);
    platform::Ref<ZovMoveColliderPart> childPart(childArea);
    // The completion may run many frames later, so it holds Refs to the parts and its own copy of
    // the event instead of the caller's pointers and reference.
    Done onDone = [this, serial, area, childPart, senderEv] {
        if (serial != m_stickSerial) return;
        // Three stands for move, turn and scale. Each of the calls below must report exactly once,
        // even when it has nothing to do, or the stick would never end.
        if (++m_totalTweenDone == 3) OnStickDone(area.Get(), childPart.Get(), senderEv);
    };
    // Both points are in world coordinates up to here. ConvertPos reads the owner's current
    // parent, so it must follow the reparenting.
    OnStickMove(parentArea, ConvertPos(XY(root->position())), ConvertPos(target), duration, offsetMovement, onDone);
    Node* parts = owner->Parts().Trans();
    OnStickRotation(parts ? TransformExt::LocalRotation(parts) : 0.0f, rotation, TwStickRotationInterval, onDone);
    // Kept last: if the move and the turn are already complete and the scale needs no change, this
    // call runs OnStickDone, whose listeners may start another stick.
    OnStickScaleTo(owner->RootTransform().LocalScale(), scaleTo, TwStickScaleInterval, onDone);
}

void ZovStickable::IntoPlace(ZovObject* child, ZovObject* parent, Node* placeNode, float bottomY) {
    ZovGameController* game = m_gameController.Get();
    auto* layers = game ? dynamic_cast<ZovLayerController*>(game->GetController(ComponentControllerKind::Layer)) : nullptr;
    if (layers) {
        layers->ChangeParent(child, parent, placeNode, layers->GetIndexInParentBasedOnBottom(bottomY, placeNode), "",
                             false);
        return;
    }
    // A scene without layering still puts the object into the place, keeping its world pose.
    Node* root = child->node();
    root->SetParent(placeNode, true);
    const Vector3 p = root->localPosition();
    // Only the depth is reset; x and y keep the values that preserve the world position.
    root->SetLocalPosition({p.x, p.y, 0});
    child->Parenting().SetParent(parent);
}

// Returns the vector from the root to the point of the object that should land on the stick
// position; DoStick subtracts it to get the root's target. With stickPos (3, 1) and an offset of
// (0, -0.5) the root goes to (3, 1.5). Modes without such a point, or a missing part or bottom,
// give zero and put the root itself there.
Vector2 ZovStickable::GetOffsetBasedOnStickMode(StickMode stickMode, ZovObject* child, ZovMoveColliderPart* childArea,
                                                ZovPlaceColliderPart* parentArea, Node* moveTrans,
                                                const std::string& placeTransName) const {
    switch (stickMode) {
        case StickMode::ColliderCenterToParent: {
            Node* part = childArea ? childArea->node() : nullptr;
            if (!part) return {0, 0};
            return XY(child->node()->InverseTransformPoint(part->position()));
        }
        case StickMode::BottomCenterToParent:
            return child->Bottom() ? child->Bottom()->NormalizedBottomPos : Vector2(0, 0);
        case StickMode::TransformToTransform: {
            Vector2 m{0, 0};
            if (moveTrans) {
                // A node that was not recorded at start-up counts as lying at the root, offset
                // zero.
                auto it = m_stickedTransformNormalizedPos.find(platform::Ref<Node>(moveTrans));
                if (it != m_stickedTransformNormalizedPos.end()) m = it->second;
            }
            if (placeTransName.empty() || !m_stickParentParts) return m;
            Node* placeNode = m_stickParentParts->Find(placeTransName);
            Node* partNode = parentArea ? parentArea->node() : nullptr;
            // The stick position belongs to the touched part, so a different target node adds its
            // own local position: m (0.2, 0.5) with the node at (0, 1) gives (0.2, -0.5). If the
            // named node has the touched part's name, adding it would count that position twice.
            if (placeNode && (!partNode || placeNode->name() != partNode->name()))
                return m - TransformExt::LocalPos(placeNode);
            return m;
        }
        default:
            return {0, 0};
    }
}

// Changes the object as well as measuring it: the root is left at local rotation zero. The result
// is how far that turn displaced the moving node, reversed, so that adding it to the target
// cancels the displacement. A node going from (1, 2) to (1.5, 1.5) gives (-0.5, 0.5).
Vector2 ZovStickable::GetRotationMovementOffset(StickMode stickMode, Node* transToStickedTo) {
    if (stickMode != StickMode::TransformToTransform || !transToStickedTo) return {0, 0};
    ZovObject* owner = Owner();
    if (!owner) return {0, 0};
    const Vector2 before = XY(transToStickedTo->position());
    owner->RootTransform().SetLocalRotation(0);
    return before - XY(transToStickedTo->position());
}

// Must agree with Move: a locked stick is animated in world coordinates, any other in those of the
// owner's parent. The lock flag therefore has to stay the same from the conversion to the last
// Move.
Vector2 ZovStickable::ConvertPos(Vector2 worldPos) const {
    if (m_isLockPosAndRot) return worldPos;
    ZovObject* owner = Owner();
    Node* parent = owner ? owner->node()->parent() : nullptr;
    return parent ? XY(parent->InverseTransformPoint({worldPos.x, worldPos.y, 0})) : worldPos;
}

void ZovStickable::Move(Vector2 pos) {
    ZovObject* owner = Owner();
    if (!owner) return;
    if (m_isLockPosAndRot)
        owner->RootTransform().SetPos(pos.x, pos.y);
    else
        owner->RootTransform().SetLocalPos(pos.x, pos.y);
}

void ZovStickable::OnStickMove(ZovPlaceColliderPart*, Vector2 posStart, Vector2 posTarget, float duration,
                               Vector2 moveOffset, Done onDone) {
    // A locked target stays in world coordinates for Move, but FinalPos is stored relative to the
    // place's "Parts" node, which is what FinalPosIsInPlaceParts tells SavedStickPose.
    if (m_isLockPosAndRot) {
        Node* places = m_stickParentParts.Get();
        FinalPos = places ? XY(places->InverseTransformPoint({posTarget.x, posTarget.y, 0})) : posTarget;
    } else {
        posTarget += moveOffset;
        FinalPos = posTarget;
    }
    if (duration == 0) {
        Move(posTarget);
        onDone();
        return;
    }
    m_tweenMove = std::make_unique<InterpolationVec2>(Timing(duration, 0, Easing::InQuad), posStart, posTarget, true);
    // The interpolation reports its last value after its end; by then the stick may be over (and
    // no longer locked), so the end pose is applied here, once, and later reports are dropped.
    auto over = std::make_shared<bool>(false);
    m_tweenMove->OnLerp = [this, over](Vector2 v) {
        if (!*over) Move(v);
    };
    m_tweenMove->OnDone = [this, over, posTarget, onDone = std::move(onDone)] {
        Done done = onDone;
        *over = true;
        m_tweenMove.reset();
        // At the end pose before anyone hears that the stick is over.
        Move(posTarget);
        done();
    };
}

void ZovStickable::OnStickRotation(float rotationStart, float rotationTarget, float duration, Done onDone) {
    FinalRot = rotationTarget;
    // An exact match needs no interpolation but still has to be counted. Without a "Parts" node
    // the start is taken as 0, so a rule with another angle waits out the interval without turning
    // anything.
    if (rotationStart == rotationTarget) {
        onDone();
        return;
    }
    m_tweenRotation = std::make_unique<InterpolationFloat>(rotationStart, rotationTarget, duration);
    auto apply = [this](float v) {
        if (ZovObject* owner = Owner())
            if (Node* parts = owner->Parts().Trans()) TransformExt::SetLocalRotation(parts, v);
    };
    auto over = std::make_shared<bool>(false);
    m_tweenRotation->OnLerp = [apply, over](float v) {
        if (!*over) apply(v);
    };
    m_tweenRotation->OnDone = [this, apply, over, rotationTarget, onDone = std::move(onDone)] {
        Done done = onDone;
        *over = true;
        m_tweenRotation.reset();
        apply(rotationTarget);
        done();
    };
}

void ZovStickable::OnStickScaleTo(Vector2 scaleStart, Vector2 scaleTarget, float duration, Done onDone) {
    FinalScale = scaleTarget;
    // Compares the squared length of the difference, which avoids a square root; a change below
    // the threshold is not applied, only counted.
    if ((scaleTarget - scaleStart).SqrMagnitude() < kMinScaleSqr) {
        onDone();
        return;
    }
    m_tweenScale = std::make_unique<InterpolationVec2>(scaleStart, scaleTarget, duration);
    auto apply = [this](Vector2 v) {
        if (ZovObject* owner = Owner()) owner->RootTransform().SetLocalScale(v.x, v.y);
    };
    auto over = std::make_shared<bool>(false);
    m_tweenScale->OnLerp = [apply, over](Vector2 v) {
        if (!*over) apply(v);
    };
    m_tweenScale->OnDone = [this, apply, over, scaleTarget, onDone = std::move(onDone)] {
        Done done = onDone;
        *over = true;
        m_tweenScale.reset();
        apply(scaleTarget);
        done();
    };
}

void ZovStickable::LateUpdateComponent(float dt) {
    if (!m_isSticking) return;
    // Holds the root upright in the world each frame, whatever its parent does. The rule's own
    // turn is unaffected, since that is applied to the "Parts" node.
    if (m_isLockPosAndRot)
        if (ZovObject* owner = Owner()) owner->RootTransform().SetRotation(0);
    if (m_tweenMove) m_tweenMove->Run(dt);
    if (m_tweenRotation) m_tweenRotation->Run(dt);
    if (m_tweenScale) m_tweenScale->Run(dt);
}

void ZovStickable::OnStickDone(ZovPlaceColliderPart* parentArea, ZovMoveColliderPart* childArea,
                               const StickableSenderEv& evToSend) {
    // Cleared first: a listener of the event may start the next stick at once.
    m_totalTweenDone = 0;
    m_isLockPosAndRot = false;
    ZovStickableCore::OnStickDone(parentArea, childArea, evToSend);
}
