/*
 * Takes a roller dropped on a place, hangs it under a clone of its own mover and lets it ride the
 * track found there. OnPlaceSubmit finds the place and track, Board builds the mover and reparents
 * the roller, and StartHop sets up a short curve that UpdateComponent steps until FinishHop starts
 * the ride. OnStartDrag undoes all of it, using the mover and track that Board or LoadState
 * stored. SaveState and LoadState carry the mover's direction, an unfinished hop and the rider
 * across a save.
 */
#include "props/rides/zov_roller.h"

#include <algorithm>
#include <cmath>

#include "characters/zov_character.h"
#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "framework/ext/value/float_ext.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/data/json_record.h"
#include "play/engine/controllers/i_runtime_object_creation.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/events/base_sender_ev.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_object_bottom.h"
#include "play/physics/colliders/collider_trigger_data.h"
#include "play/physics/colliders/zov_collideable.h"
#include "play/physics/colliders/zov_move_collider_part.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "play/physics/colliders/zov_unmove_collider.h"
#include "play/physics/layers/zov_layer_controller.h"
#include "play/physics/stick/zov_stickable_core.h"
#include "props/rides/zov_path_mover.h"
#include "props/rides/zov_path_track.h"
#include "tween/easing/bazier_movement.h"

QLLBY_REGISTER_COMPONENT(ZovRoller);

namespace {
constexpr const char* kStickedEvent = "ev_sticked_roller_pathmover";
constexpr const char* kBoardSfx = "skate_to_skatepark";

// Board gives the clone this name and LoadState compares the parent's name with it to tell that
// the roller was riding, so a roller with ObjectId "a1" must sit under "Mover_a1" to be picked up
// again.
std::string MoverName(const ZovObject* roller) { return "Mover_" + (roller ? roller->ObjectId : std::string()); }

// Brings an angle into -180 to 180 so that the hop turns the roller upright the short way: 270
// becomes -90, -200 becomes 160, and 540 becomes 180.
float SignedAngle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a > 180) a -= 360;
    if (a < -180) a += 360;
    return a;
}

}  // namespace

void ZovRollerMoverData::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_direction, m_sticking, m_stickPos); }

void ZovRollerSaveModel::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_moverData, m_characterRiding); }

ZovRoller::ZovRoller() = default;
ZovRoller::~ZovRoller() = default;

void ZovRoller::Describe(platform::Fields& f) { ZovComponentActive::Describe(f); }

void ZovRoller::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    ZovObject* owner = Owner();
    m_stickable = owner ? owner->ComponentSystem().GetComponent<ZovStickableCore>() : nullptr;
    platform::Node* mover = node() ? node()->FindChild("Mover") : nullptr;
    m_moverSample = mover ? mover->GetComponent<ZovPathMover>() : nullptr;
}

// The track is stored through its disabler interface, so it has to be cast back here; the result
// is null while no track is set.
ZovPathTrack* ZovRoller::PathTrack() const { return dynamic_cast<ZovPathTrack*>(m_activeTrack.Get()); }

ZovLayerController* ZovRoller::Layers() const {
    ZovGameController* game = GameController();
    return game ? dynamic_cast<ZovLayerController*>(game->GetController(ComponentControllerKind::Layer)) : nullptr;
}

void ZovRoller::OnPlaceSubmit(IPlaceColliderTrigger*, const ColliderTriggerData& colliderData) {
    ZovUnmoveColliderPart* part = colliderData.collidedPart2.Get();
    platform::Node* partNode = part ? part->node() : nullptr;
    // Places are told apart by the start of their node's name, so renaming such a node stops
    // rollers from boarding there.
    if (!partNode || !partNode->name().starts_with(kPlacePrefix)) return;
    ZovObject* placeObject = partNode->GetComponentInParent<ZovObject>();
    ZovPathTrack* track = placeObject ? placeObject->node()->GetComponent<ZovPathTrack>() : nullptr;
    if (track) DisableChildCol(track);
    Board(placeObject, partNode, track, colliderData);
}

void ZovRoller::Board(ZovObject* placeObject, platform::Node* placePart, ZovPathTrack* track,
                      const ColliderTriggerData& data) {
    ZovObject* owner = Owner();
    // The mover is hung under the first child of the place part, not under the part itself; a part
    // without children cannot be boarded.
    platform::Node* anchor = placePart->childCount() > 0 ? placePart->GetChild(0) : nullptr;
    ZovPathMover* sample = m_moverSample.Get();
    if (!owner || !anchor || !sample) return;
    if (ZovStickableCore* stickable = m_stickable.Get())
        stickable->DoStick(placeObject, dynamic_cast<ZovPlaceColliderPart*>(data.collidedPart2.Get()), owner,
                           data.collidedPart1.Get(), BaseSenderEv(kStickedEvent));
    owner->IsInAction = true;

    ZovGameController* game = GameController();
    IRuntimeObjectCreation* creator = game ? game->m_runtimeObjectCreator.Get() : nullptr;
    if (!creator) {
        platform::Log::Warning(owner->ObjectId, ": no object creator, so the roller cannot ride");
        return;
    }
    platform::Node* clone = creator->CloneObject(sample->node(), anchor, MoverName(owner), -1, true);
    if (!clone) return;
    const int orderIndex = anchor->childCount();
    m_moverActive = clone->GetComponent<ZovPathMover>();
    // The clone takes the roller's x and y but keeps its own z, so the two are lined up before the
    // roller becomes its child.
    const platform::Vector3 at = node()->position();
    clone->SetPosition({at.x, at.y, clone->position().z});
    // On a place of anything but a track the roller stays stuck there, with an idle mover.
    if (!track) return;
    // OnStartDrag takes the clone off the track again, and it finds that track through
    // m_activeTrack, so these two lines belong together.
    track->AddObject(clone);
    m_activeTrack = track;
    if (ZovLayerController* layers = Layers()) layers->ChangeParent(owner, track->Owner(), clone, orderIndex, "", false);
    else node()->SetParent(clone, true);
    StartHop();
}

// Plans the curve in the mover's local space, so it has to run after the roller became the mover's
// child. The end point (0, -b) puts a bottom offset of b on the mover's origin. The control point
// lies halfway across and above both ends by half their height difference: from (2, 1) with b =
// -0.5 the end is (0, 0.5) and the control point is (1, 1.25).
void ZovRoller::StartHop() {
    platform::Node* n = node();
    const ZovObject* owner = Owner();
    const platform::Vector2 from{n->localPosition().x, n->localPosition().y};
    ZovObjectBottom* bottom = owner ? const_cast<ZovObject*>(owner)->Bottom() : nullptr;
    const float b = bottom ? bottom->NormalizedBottomPos.y : 0;
    m_stickPos = {0, -b};
    const platform::Vector2 control{from.x / 2, std::max(from.y, -b) + std::abs(from.y + b) / 2};
    m_hopStartRotation = n->localRotationZ();
    m_hopStartScale = {n->localScale().x, n->localScale().y};
    m_movement = std::make_unique<BazierMovement>(from, m_stickPos, std::vector<platform::Vector2>{control});
    m_movement->m_curveLength = m_stickTime;
    m_hopDone = false;
    // The callback captures this, which is sound because the roller owns the movement and so
    // outlives it.
    m_movement->OnLerp = [this](platform::Vector2 p) {
        platform::Node* self = node();
        if (!self || !m_movement) return;
        m_sticking = true;
        const float t = m_movement->BazierCtr();
        self->SetLocalPosition({p.x, p.y, 0});
        // Subtracting the signed angle ends on a whole turn: a start of 270 passes 315 at t = 0.5
        // and reaches 360 at t = 1.
        self->SetLocalRotationZ(m_hopStartRotation - SignedAngle(m_hopStartRotation) * t);
        // Blends from the starting scale to 1, so a start of 0.5 is 0.75 halfway and the roller
        // ends at the mover's own size.
        const platform::Vector2 s = m_hopStartScale + (platform::Vector2{1, 1} - m_hopStartScale) * t;
        self->SetLocalScale({s.x, s.y, 1});
    };
    // The movement calls this from inside its own update; it is dropped after that returns.
    m_movement->OnDone = [this] { m_hopDone = true; };
    // Set before the first step as well, so a save made before any update already records the hop
    // and its end point.
    m_sticking = true;
}

// Runs from UpdateComponent once the movement's update has returned, because resetting m_movement
// inside its own callback would destroy the object while it is still executing. The mover is
// enabled only here, so one cloned from a sample that starts still waits until the roller has
// landed on it.
void ZovRoller::FinishHop() {
    if (ZovPathMover* mover = m_moverActive.Get()) mover->m_enable = true;
    if (ZovObject* owner = Owner()) owner->IsInAction = false;
    m_movement.reset();
    m_hopDone = false;
    m_sticking = false;
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(kBoardSfx);
}

void ZovRoller::UpdateComponent(float dt) {
    if (m_movement) {
        m_movement->UpdateBazierMovement(dt);
        if (m_hopDone) FinishHop();
    }
    KeepRiderUnmirrored();
}

// Gives the rider a local x scale of 1 or -1, whichever makes its world x scale positive. Under
// parents mirrored to -1 the probe reads -1, and -1 times -1 shows the rider the right way round.
// An x size other than 1 is lost, while y and z are put back.
void ZovRoller::KeepRiderUnmirrored() {
    ZovCharacter* rider = m_characterRiding.Get();
    platform::Node* n = rider ? rider->Owner() ? rider->Owner()->node() : nullptr : nullptr;
    if (!n) return;
    const platform::Vector3 scale = n->localScale();
    // The rider's own flip must be cleared before the world scale is read. With a local -1 left in
    // place under a mirrored parent the reading would be positive, and the rider would turn over
    // on every second update.
    n->SetLocalScale({1, 1, scale.z});
    const float s = n->lossyScale().x < 0 ? -1.0f : 1.0f;
    n->SetLocalScale({s, scale.y, scale.z});
}

// Closes the places of the objects below the roller and leaves the roller's own open. The track
// serves as the disabler, so OnStartDrag has to pass the same track to open them again.
void ZovRoller::DisableChildCol(ZovPathTrack* track) {
    ZovObject* owner = Owner();
    if (!owner || !track) return;
    for (ZovObject* below : owner->node()->GetComponentsInChildren<ZovObject>(true)) {
        if (below == owner) continue;
        for (ZovUnmoveCollider* c : below->node()->GetComponents<ZovUnmoveCollider>()) c->AddDisabler(track, true);
    }
}

// Does nothing for a roller without a mover. Otherwise it leaves the track, clears the ride's
// state, moves the roller out from under the mover and destroys the mover, in that order.
void ZovRoller::OnStartDrag() {
    ZovPathMover* mover = m_moverActive.Get();
    if (!mover) return;
    platform::Node* moverNode = mover->node();
    // PathTrack reads m_activeTrack, so this block has to come before the reference is cleared
    // below.
    if (ZovPathTrack* track = PathTrack()) {
        track->RemoveObject(moverNode);
        // What rode along gets its places back, the rider's included.
        for (ZovUnmoveCollider* c : node()->GetComponentsInChildren<ZovUnmoveCollider>(true)) c->RemoveDisabler(track);
    }
    // A hop cut short leaves the roller as it is, free to be dragged.
    m_movement.reset();
    m_sticking = false;
    m_moverActive = nullptr;
    m_activeTrack = nullptr;
    // Still below its mover (the drag has not lifted it yet), the roller would go with it.
    if (moverNode && node()->IsChildOf(moverNode)) {
        // The roller takes over the mover's parent and sibling index, which keeps it at the
        // mover's place in the order.
        if (ZovLayerController* layers = Layers(); layers && Owner())
            layers->ChangeParent(Owner(), moverNode->GetComponentInParent<ZovObject>(), moverNode->parent(),
                                 moverNode->GetSiblingIndex(), "", false);
        else
            node()->SetParent(moverNode->parent(), true);
    }
    ZovGameController* game = GameController();
    // Destroying the mover comes last, when the roller is no longer among its children.
    if (IRuntimeObjectCreation* creator = game ? game->m_runtimeObjectCreator.Get() : nullptr)
        creator->DestroyObject(moverNode, true);
}

// Remembers the dropped character as the rider and copies the roller's world x scale onto it, so
// on a roller mirrored to -1 it is turned at once. From then on UpdateComponent corrects the flip.
void ZovRoller::OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) {
    ZovCharacter* character = ZovCharacter::Dropped(moveCollider, colliderData);
    if (!character || !character->Owner()) return;
    m_characterRiding = character;
    platform::Node* n = character->Owner()->node();
    n->SetLocalScale({node()->lossyScale().x, 1, n->localScale().z});
}

void ZovRoller::OnRemoveItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) {
    // A character other than the remembered rider may leave without clearing the rider.
    if (ZovCharacter::Dropped(moveCollider, colliderData) == m_characterRiding.Get()) m_characterRiding = nullptr;
}

// Writes mover data only while there is a mover, and the empty text tells LoadState that there is
// none to restore. For an unfinished hop it stores the end point of the curve, not the roller's
// present position.
ZovRollerSaveModel ZovRoller::SaveState(ObjectData*, bool) {
    ZovRollerSaveModel model;
    if (ZovPathMover* mover = m_moverActive.Get()) {
        ZovRollerMoverData data;
        data.m_direction = mover->MovingDirection();
        data.m_sticking = m_sticking ? 1 : 0;
        if (m_sticking) data.m_stickPos = {FloatExt::ToDouble(m_stickPos.x, 3), FloatExt::ToDouble(m_stickPos.y, 3)};
        model.m_moverData = platform::JsonRecord::ToJson(data);
    }
    if (ZovCharacter* rider = m_characterRiding.Get(); rider && rider->Owner()) model.m_characterRiding = rider->Owner()->ObjectId;
    return model;
}

// Reads the ride back from the node tree as well as from the model, so the roller must already be
// below its saved parent. The rider is restored first, since it can stand on a roller that is on
// no track.
void ZovRoller::LoadState(const ZovRollerSaveModel& model) {
    platform::Node* self = node();
    ZovObject* owner = Owner();
    if (!self || !owner) return;
    // Just one character below the roller is looked at, and it becomes the rider only if its
    // ObjectId matches the saved one.
    if (!model.m_characterRiding.empty())
        if (auto* character = self->GetComponentInChildren<ZovCharacter>(true);
            character && character->Owner() && character->Owner()->ObjectId == model.m_characterRiding)
            m_characterRiding = character;

    ZovPathTrack* track = self->GetComponentInParent<ZovPathTrack>();
    platform::Node* parent = self->parent();
    // Being below a track is not enough: the direct parent must also carry this roller's mover
    // name, otherwise the roller is left where it is.
    if (!track || !parent || parent->name() != MoverName(owner)) return;
    ZovPathMover* mover = parent->GetComponent<ZovPathMover>();
    ZovGameController* game = GameController();
    IRuntimeObjectCreation* creator = game ? game->m_runtimeObjectCreator.Get() : nullptr;
    if (!mover && m_moverSample && creator && parent->parent()) {
        // The layout rebuilt the mover as a plain node: put a real one in its place.
        platform::Node* clone = creator->CloneObject(m_moverSample->node(), parent->parent(), parent->name(), -1, true);
        if (clone) {
            // The clone copies the old node's local placement and sibling index, so the roller can
            // keep its own local values when it changes parent and still appear in the same spot.
            clone->SetLocalPosition(parent->localPosition());
            clone->SetLocalRotation(parent->localRotation());
            clone->SetLocalScale(parent->localScale());
            clone->SetSiblingIndex(parent->GetSiblingIndex());
            self->SetParent(clone, false);
            ZovObject* playParent = clone->GetComponentInParent<ZovObject>();
            if (ZovLayerController* layers = Layers()) {
                layers->ChangeParent(owner, playParent, clone, 0, "", false);
                layers->UpdateRaycastLayering(self, false);
            }
            // The old node is destroyed only after the roller has moved to the clone, or the
            // roller would go with it.
            creator->DestroyObject(parent, true);
            mover = clone->GetComponent<ZovPathMover>();
        }
    }
    if (!mover) return;
    m_moverActive = mover;

    ZovRollerMoverData data;
    // With empty or unreadable data the mover is already remembered, so a later drag can still
    // remove it, but it is not started or added to the track here.
    if (model.m_moverData.empty() ||
        platform::JsonRecord::FromJson(model.m_moverData, data, saved_state::Source(*this)) != platform::JsonRecord::ParseResult::Ok)
        return;
    mover->SetDirection(data.m_direction);
    // The size check guards the two reads below. No movement is created on loading, so the end
    // pose of the hop is set directly: upright, scale 1, at the saved stick point.
    if (data.m_sticking == 1 && data.m_stickPos.size() == 2) {
        // A hop saved part-way is over on loading.
        self->SetLocalRotationZ(0);
        self->SetLocalScale({1, 1, self->localScale().z});
        self->SetLocalPosition({static_cast<float>(data.m_stickPos[0]), static_cast<float>(data.m_stickPos[1]), 0});
        owner->IsInAction = false;
    }
    // Movers are not saved: one rebuilt from a sample that starts still would never ride again.
    mover->m_enable = true;
    // Repeats what boarding sets up, namely the track entry, the closed places and the track
    // reference, so that OnStartDrag can undo a loaded ride in the same way.
    track->AddObject(mover->node());
    DisableChildCol(track);
    m_activeTrack = track;
}
