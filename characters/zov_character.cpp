/*
 * Connects a playable character with the room around it: restores its saved placement, reacts when
 * it is put on furniture or rides, and handles items brought to its hands and mouth. SetPlacement
 * picks the parent and keeps the record in m_sceneData; InitComponent then applies rotation and
 * scale from it, and AfterInitComponent the sibling index. Collision callbacks take part 1 as the
 * thing that moves and part 2 as the place, and decide by node names, so renaming a node can
 * change behaviour. Poses go through m_characterController, while rides switch the character's own
 * colliders off through a disabler.
 */
#include "characters/zov_character.h"

#include <cmath>
#include <vector>

#include "characters/anim/character_animation_behaviour.h"
#include "characters/looks/character_component_special_costume.h"
#include "play/persistence/i_object_trash_list.h"
#include "characters/panel/character_panel_ui.h"
#include "characters/view/zov_character_view.h"
#include "characters/zov_character_persister.h"
#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/i_scene_starter.h"
#include "framework/engine/lookup.h"
#include "framework/engine/ruvo_engine.h"
#include "framework/ext/value/unicode_text.h"
#include "framework/persistence/game_persisters.h"
#include "platform/core/cached_cast.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "play/engine/controllers/i_drink_referee.h"
#include "play/engine/controllers/i_location_object_creator.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/physics/colliders/zov_unmove_collider.h"
#include "play/engine/objects/zov_object.h"
#include "play/persistence/object_progress_saver.h"
#include "play/persistence/zov_persister.h"
#include "play/physics/colliders/zov_common_object_collision_data_checker.h"
#include "play/physics/colliders/zov_move_collider.h"
#include "play/physics/colliders/zov_collideable.h"
#include "play/physics/colliders/zov_move_collider_part.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "play/physics/colliders/zov_surface_part.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"
#include "play/physics/i_stick_and_destroyer.h"
#include "play/physics/layers/zov_layer_controller.h"
#include "props/home/zov_special_costume_spawner.h"
#include "props/rides/zov_carousel.h"
#include "props/rides/zov_roller.h"

using platform::Node;

namespace {
// Place names are tested as prefixes, so a copy named "ChairPlaceColliderPart2" still counts as a
// chair. kMouth and kCharPanelPlace are the exceptions and must match the whole name.
constexpr std::string_view kChairPlace = "ChairPlaceColliderPart";
constexpr std::string_view kBedLeftPlace = "BedHorLeftPlaceColliderPart";
constexpr std::string_view kBedRightPlace = "BedHorRightPlaceColliderPart";
constexpr std::string_view kBedUprightPlace = "BedVerPlaceColliderPart";
constexpr std::string_view kYogaSitPlace = "YogaSitPosePlacePart";
constexpr std::string_view kYogaStandPlace = "YogaStandPosePlacePart";
constexpr std::string_view kTreadmillPlace = "TreadmillColliderPart";
constexpr std::string_view kOuterSpacePlace = "OuterSpacePart";
constexpr std::string_view kStandArea = "StandArea";
constexpr std::string_view kSurfingPlace = "SurfingColliderPart";
constexpr std::string_view kSuitPlace = "SpecialSuitPlace";
constexpr std::string_view kCharPanelPlace = "CharPanelPlaceColliderPart";
constexpr std::string_view kMouth = "MouthEat";
constexpr std::string_view kRunSound = "run";

bool Contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }
// Rides whose riders cannot be handed anything, matched inside the owner's lower-case name.
bool IsLockedRide(std::string_view lowerName) {
    // Plain substring tests on a name the caller has already lowered: "FerrisWheel_2" matches only
    // once it is "ferriswheel_2".
    for (std::string_view ride : {"cable", "pumpkinride", "shelfseesaw", "hauntedhouse", "ferriswheel"})
        if (Contains(lowerName, ride)) return true;
    return false;
}
std::string Lower(const std::string& s) { return UnicodeText::ToLowerAscii(s); }
// A missing component or node gives an empty name, which matches none of the place names, so
// callers need no null check of their own.
std::string NameOf(const platform::Component* c) { return c && c->node() ? c->node()->name() : std::string(); }
ZovObject* OwnerOf(const ZovUnmoveColliderPart* part) {
    ZovUnmoveCollider* collider = part ? part->UnmoveCollider() : nullptr;
    return collider ? collider->Owner() : nullptr;
}
template <class T>
T* ComponentOf(ZovObject* obj) {
    return obj ? obj->ComponentSystem().GetComponent<T>() : nullptr;
}
// The moving object is of `type` or a kind derived from it.
bool MoverIs(const ColliderTriggerData& data, ObjectType type) {
    // A missing part, collider or checker answers false, so an event with incomplete data counts
    // as no match.
    const ZovMoveColliderPart* part = data.collidedPart1.Get();
    const ZovMoveCollider* collider = part ? part->MoveCollider() : nullptr;
    return collider && data.checker && data.checker->CheckInheritance(collider->m_moveCollideableData.m_objectType, type);
}
ZovObject* MoverOf(const ColliderTriggerData& data) {
    const ZovMoveColliderPart* part = data.collidedPart1.Get();
    ZovMoveCollider* collider = part ? part->MoveCollider() : nullptr;
    return collider ? collider->Owner() : nullptr;
}
// Entry i of a saved pair; a missing one, or one no float can hold, gives the fallback.
float Coord(const std::vector<double>& v, size_t i, float fallback, const std::string& id) {
    if (i >= v.size()) return fallback;
    // A missing entry falls back silently above, while a bad one is logged. NaN and infinity are
    // caught first; of the finite values, 1000000 still passes and 1000001 does not.
    if (!std::isfinite(v[i]) || std::fabs(v[i]) > 1e6) {
        platform::Log::Warning("ZovCharacter ", id, ": saved value ", v[i], " is out of range; ", fallback, " used");
        return fallback;
    }
    return static_cast<float>(v[i]);
}
}  // namespace

QLLBY_REGISTER_COMPONENT(ZovCharacter);

void ZovCharacter::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    // CurrentScene, m_sceneData and the service references are left out because SetPlacement,
    // InitComponent and SetView fill them at run time.
    QLLBY_FIELDS(f, m_charId, m_isAdult, m_view);
}

ICharacterView* ZovCharacter::View() const {
    if (ICharacterView* v = m_view.Get()) return v;
    return node() ? node()->GetComponent<ICharacterView>() : nullptr;
}

ZovCharacterView* ZovCharacter::CharacterView() const { return dynamic_cast<ZovCharacterView*>(View()); }

void ZovCharacter::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    // Made before the SetView call below, which hands this character to its view, so a view that
    // asks for CharacterController() finds one. When SetView runs ahead of InitComponent it is
    // still null.
    m_characterController = std::make_unique<ZovCharacterGameController>(Owner(), this);
    // Replaced only by a real controller: an earlier SetView may have stored one from the scene it
    // was given, and a null here must not wipe it.
    if (auto* game = ZovComponentActive::GameController()) GameController = game;
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    ZovPersister = FindPersister<::ZovPersister>(sceneStarter);
    TrashPersister = FindPersister<IObjectTrashList>(sceneStarter);
    SetView(sceneStarter, sceneController);
    // Rotation and scale come last, from the record SetPlacement kept. With no record kept by now,
    // nothing changes.
    InitPlacement(m_sceneData);
}

void ZovCharacter::SetView(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ICharacterView* view = View();
    // An initialised view ends the call before any member is touched. If SetView has already set
    // the view up ahead of InitComponent, the second call changes nothing and the first scene
    // stays as m_hostScene.
    if (!view || view->IsInitialised()) return;
    m_hostScene = sceneController;
    if (sceneController) Persister = platform::CachedCast<ZovCharacterPersister>(sceneController->CharacterPersister());
    auto* game = dynamic_cast<ZovGameController*>(sceneController);
    if (game) GameController = game;
    // The object creator and saver are handed over before InitCharacterView, so the view can
    // already use them while it sets itself up.
    if (ZovCharacterView* zovView = dynamic_cast<ZovCharacterView*>(view)) {
        if (game) zovView->SetSceneObjectCreator(game->m_sceneObjectCreator.Get());
        zovView->SetObjectSaver(sceneController ? sceneController->LocationPersister() : nullptr);

    }
    view->InitCharacterView(sceneStarter, this);
}

void ZovCharacter::InitPlacement(const std::optional<CharacterSceneData>& sceneData) {
    Node* root = node();
    if (!sceneData || !root) return;
    const TransformData& t = sceneData->m_characterTrans;
    root->SetLocalRotationZ(t.m_rotation);
    // Missing scale entries fall back to 1, since 0 would flatten the character: a saved [0.8]
    // gives x 0.8 and y 1. The z scale stays as the node has it.
    root->SetLocalScale({Coord(t.m_scale, 0, 1, m_charId), Coord(t.m_scale, 1, 1, m_charId), root->localScale().z});
    if (Node* parts = root->FindChild("Parts")) parts->SetLocalRotationZ(sceneData->m_partTrans.m_rotation);
}

std::string ZovCharacter::CurrentLocation() const {
    // The scene given to SetView comes first, as it may be known before InitComponent has run; the
    // base class's controller is the second choice.
    const ZovSceneController* scene = m_hostScene.Get();
    if (!scene) scene = SceneController();
    return scene ? scene->GameSceneName : std::string();
}

Node* ZovCharacter::GameplayGroup() const {
    const ZovSceneController* scene = m_hostScene.Get();
    if (!scene) scene = SceneController();
    Node* content = scene ? scene->m_gameContent.Get() : nullptr;
    return content ? content->Find("GameplayGroup") : nullptr;
}

bool ZovCharacter::IsInsidePanel() const {
    // The search starts at the parent, because from the character's own node it could find the
    // character's own ZovObject first.
    Node* up = node() ? node()->parent() : nullptr;
    ZovObject* parent = up ? up->GetComponentInParent<ZovObject>(true) : nullptr;
    return parent && parent->node()->GetComponent<CharacterPanelUI>() != nullptr;
}

void ZovCharacter::SetPlacement(const CharacterSceneData& sceneData) {
    // Cleared first, so a record for another location leaves no old placement behind. CurrentScene
    // then names that other location, m_sceneData stays empty, and the later steps restore
    // nothing.
    CurrentScene.clear();
    m_sceneData.reset();
    CurrentScene = sceneData.m_currentScene;
    if (CurrentScene.empty() || CurrentScene != CurrentLocation()) return;
    m_sceneData = sceneData;
    Node* root = node();
    if (!root) return;
    const auto& p = sceneData.m_characterTrans.m_position;
    // Set before the reparenting below. Each SetParent here passes false, so these numbers are
    // kept as they stand and read relative to the new parent.
    root->SetLocalPosition({Coord(p, 0, 0, m_charId), Coord(p, 1, 0, m_charId), 0});
    Node* group = GameplayGroup();
    if (!group) {
        platform::Log::Warning("ZovCharacter ", m_charId, ": the scene has no gameplay group; left where authored");
        return;
    }
    std::string path = sceneData.m_parent;
    while (!path.empty() && path.back() == '/') path.pop_back();
    // The saved path below the gameplay group is tried first, with trailing slashes removed; the
    // looser search by object name runs only when this finds nothing.
    if (Node* parent = group->Find(path)) {
        root->SetParent(parent, false);
        return;
    }
    // The fallback splits at the first slash: "Sofa/ChairPlaceColliderPart" gives the object name
    // "sofa" and the rest "ChairPlaceColliderPart", while a plain "Sofa" leaves the rest empty.
    const size_t slash = sceneData.m_parent.find('/');
    const std::string rootName = UnicodeText::ToLowerAscii(sceneData.m_parent.substr(0, slash));
    const std::string rest = slash == std::string::npos ? std::string() : sceneData.m_parent.substr(slash + 1);
    Node* content = m_hostScene ? m_hostScene->m_gameContent.Get() : nullptr;
    ZovObject* found = nullptr;
    // Takes the first moveable object with that name, ignoring case, so of two with the same name
    // the one listed earlier wins. The character and everything below it are passed over, because
    // a node cannot become a child of its own descendant.
    if (content)
        for (ZovObject* o : content->GetComponentsInChildren<ZovObject>(true))
            if (o->node() != root && !o->node()->IsChildOf(root) && ObjectProgressSaver::IsMoveable(o) &&
                UnicodeText::ToLowerAscii(o->node()->name()) == rootName) {
                found = o;
                break;
            }
    if (!found) {
        // Kept local like the other branches, so the saved position means the same everywhere.
        root->SetParent(group, false);
        return;
    }
    // If the object is there but the rest of the path is not found under it, the character goes
    // onto the object itself.
    Node* below = rest.empty() ? nullptr : found->node()->Find(rest);
    root->SetParent(below && below != found->node() ? below : found->node(), false);
}

void ZovCharacter::AfterInitComponent() {
    ZovComponentActive::AfterInitComponent();
    if (!m_sceneData || CurrentScene.empty() || CurrentScene != CurrentLocation() || !node()) return;
    // The index is a position among the siblings present now, so it cannot be set as early as
    // SetPlacement. The layer update follows it and therefore sees the restored order.
    node()->SetSiblingIndex(m_sceneData->m_siblingIndex);
    ZovGameController* game = GameController.Get();
    if (auto* layers = game ? dynamic_cast<ZovLayerController*>(game->GetController(ComponentControllerKind::Layer)) : nullptr)
        layers->UpdateRaycastLayering(node(), false);
}

bool ZovCharacter::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    ZovComponentActive::OnReceiveEvent(ev, scope);
    if (ZovCharacterView* view = CharacterView()) view->OnReceiveEvent(ev, scope);
    return false;
}

ZovCharacter* ZovCharacter::Dropped(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& data) {
    ZovObject* object = nullptr;
    // The owner of the colliding part is preferred; the trigger's own object is used only when the
    // part leads to none. An owner that is found but is no character gives null, without trying
    // the trigger.
    if (ZovMoveColliderPart* part = data.collidedPart1.Get())
        if (ZovCollideable* collideable = part->Collideable()) object = collideable->Owner();
    if (!object)
        if (auto* component = dynamic_cast<ZovComponentBase*>(moveCollider)) object = component->Owner();
    return object ? object->ComponentSystem().GetComponent<ZovCharacter>() : nullptr;
}

void ZovCharacter::ToggleCharacterDisabler(bool statement, IUnmoveColliderDisabler* disabler) {
    if (!node() || !disabler) return;
    // To switch the colliders back on, a caller must name the same disabler that switched them
    // off: the active track for a roller in its track, the character itself in the other cases of
    // this class.
    for (ZovUnmoveCollider* c : node()->GetComponentsInChildren<ZovUnmoveCollider>(true)) {
        if (statement) c->RemoveDisabler(disabler);
        else c->AddDisabler(disabler, true);
    }
}

CharacterAnimationBehaviour* ZovCharacter::AnimationBehaviour() const {
    ZovCharacterView* view = CharacterView();
    return view ? view->AnimationBehaviour() : nullptr;
}

void ZovCharacter::OnStartGame() {
    ZovComponentActive::OnStartGame();
    if (ZovCharacterView* view = CharacterView()) view->LoadState();
    ZovObject* self = Owner();
    ZovObject* parentObj = self ? self->Parenting().Parent() : nullptr;
    if (!parentObj || !parentObj->node() || !node()) return;
    // No collision event names the ride here, so it is read from the hierarchy: the parent object
    // gives the ride, the direct parent node the place. The name is also kept unlowered because
    // "RollerSeat" is matched with its capitals.
    const std::string parentName = parentObj->node()->name();
    const std::string p = Lower(parentName);
    const std::string n = node()->parent() ? node()->parent()->name() : std::string();
    // A chair place on a carousel is settled by this branch alone: if the chair does not rotate,
    // the colliders stay on and the tests below are not reached.
    if (Contains(p, "carousel") && n.starts_with(kChairPlace)) {
        const ZovCarousel* carousel = ComponentOf<ZovCarousel>(parentObj);
        if (carousel && carousel->m_isRotatedChair) ToggleCharacterDisabler(false, this);
    } else if (IsLockedRide(p) || n.starts_with(kSurfingPlace) || n.starts_with(kStandArea) ||
               Contains(parentName, "RollerSeat")) {
        ToggleCharacterDisabler(false, this);
    }
}

void ZovCharacter::UpdateComponent(float dt) {
    if (CharacterAnimationBehaviour* anim = AnimationBehaviour()) anim->UpdateAnimationBehaviour(dt);
}

void ZovCharacter::CharacterPlaySound(const SfxData& sfx) {
    if (SfxManager* sfxManager = m_sfxManager.Get()) sfxManager->PlaySound(sfx, nullptr);
}

void ZovCharacter::CharacterStopSound(const SfxData& sfx) {
    if (SfxManager* sfxManager = m_sfxManager.Get()) sfxManager->StopAudioByName(sfx.m_sfxName, nullptr, false);
}

std::string ZovCharacter::PlacementCheck(const std::string& placeName, ZovObject* placeOwner) {
    ZovCharacterGameController* c = m_characterController.get();
    if (!c) return {};
    SfxManager* sfx = m_sfxManager.Get();
    Node* ownerNode = placeOwner ? placeOwner->node() : nullptr;
    const std::string owner = ownerNode ? Lower(ownerNode->name()) : std::string();
    const bool chair = placeName.starts_with(kChairPlace);
    // Going from a seat to another kind of place stands the character up first; from one chair to
    // the next it stays seated.
    if (!chair && c->Activity == CharacterActivity::Sit) c->SitToStandPose();
    // The order of these cases matters: "carousel" and "cablecar" both contain "car", so placed
    // after the car test they would play the car sound and skip the collider switch. A chair whose
    // owner has none of these names, or that has no owner, falls through to the tests below.
    if (chair && ownerNode) {
        if (Contains(owner, "toilet")) {
            if (sfx) sfx->PlaySound("toilet");
            return placeName;
        }
        if (Contains(owner, "carousel")) {
            const ZovCarousel* carousel = ComponentOf<ZovCarousel>(placeOwner);
            // A chair that does not rotate is still a handled place: its name is returned and only
            // the switch is left out.
            if (carousel && carousel->m_isRotatedChair) ToggleCharacterDisabler(false, this);
            return placeName;
        }
        if (IsLockedRide(owner)) {
            ToggleCharacterDisabler(false, this);
            return placeName;
        }
        if (Contains(owner, "car") || Contains(owner, "motorbike")) {
            if (sfx) sfx->PlaySound("enter_car");
            return placeName;
        }
    }
    if (placeName.starts_with(kStandArea) && Contains(owner, "cable")) {
        ToggleCharacterDisabler(false, this);
        return placeName;
    }
    // These poses depend on the place name alone, so a saved pose can be restored without an
    // owner. The return at the end reports whichever one was started.
    if (placeName.starts_with(kBedLeftPlace)) c->SleepHorinzontalPose(true);
    else if (placeName.starts_with(kBedRightPlace)) c->SleepHorinzontalPose(false);
    else if (placeName.starts_with(kBedUprightPlace)) c->SleepVerticalPose();
    else if (placeName.starts_with(kYogaSitPlace)) c->YogaSitPose();
    else if (placeName.starts_with(kYogaStandPlace)) c->YogaStandPose();
    else if (placeName.starts_with(kTreadmillPlace)) {
        // The sound is started with the treadmill's node, and OnExitPlace stops it by the same
        // name and node, so the two calls must change together.
        if (sfx) sfx->PlaySound(std::string(kRunSound), ownerNode, -1);
        c->RunAnim();
    } else if (placeName.starts_with(kOuterSpacePlace)) c->FloatingOuterSpace();
    else if (placeName.starts_with(kSurfingPlace) || (ownerNode && Contains(ownerNode->name(), "RollerSeat"))) {
        ToggleCharacterDisabler(false, this);
        return placeName;
    } else {
        // No pose starts here, so the result is empty even when a roller in its track switches the
        // colliders off. The track is the disabler in that case, and it is the track that must be
        // removed to switch them on again.
        const ZovRoller* roller = ComponentOf<ZovRoller>(placeOwner);
        if (roller && roller->IsInTrack()) ToggleCharacterDisabler(false, roller->m_activeTrack.Get());
        return {};
    }
    return placeName;
}

void ZovCharacter::OnPlaceSubmit(IPlaceColliderTrigger*, const ColliderTriggerData& colliderData) {
    const ZovUnmoveColliderPart* place = colliderData.collidedPart2.Get();
    // Only the effects matter here, so the returned place name is dropped.
    PlacementCheck(NameOf(place), OwnerOf(place));
}

void ZovCharacter::OnExitPlace(IPlaceColliderTrigger*, const ColliderTriggerData& colliderData) {
    ZovCharacterGameController* c = m_characterController.get();
    const ZovUnmoveColliderPart* place = colliderData.collidedPart2.Get();
    const std::string name = NameOf(place);
    if (!c) return;
    // Ends the poses PlacementCheck started. Chairs are absent because sitting ends in
    // PlacementCheck, at the next place that is not a chair, or in OnInitFall. Colliders that a
    // ride switched off are not switched on here either.
    if (name.starts_with(kBedLeftPlace) || name.starts_with(kBedRightPlace) || name.starts_with(kBedUprightPlace)) {
        c->SleepToStandPose();
    } else if (name.starts_with(kYogaSitPlace) || name.starts_with(kYogaStandPlace)) {
        c->YogaToStandPose();
    } else if (name.starts_with(kTreadmillPlace)) {
        ZovObject* treadmill = OwnerOf(place);
        if (SfxManager* sfx = m_sfxManager.Get())
            sfx->StopAudioByName(std::string(kRunSound), treadmill ? treadmill->node() : nullptr);
        c->RunToStandPose();
    } else if (name.starts_with(kOuterSpacePlace)) {
        c->FloatingOuterSpaceToStandPose();
    }
}

void ZovCharacter::OnSubmitItem(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    const std::string place = NameOf(colliderData.collidedPart2.Get());
    // Holding and eating are checked separately, so an object that counts as both holdable and
    // food is passed to the view as held and, at the mouth, goes on to be eaten.
    if (MoverIs(colliderData, ObjectType::Holdable)) {
        if (m_characterController) m_characterController->SetHoldItem(true, place);
        ZovObject* held = MoverOf(colliderData);
        if (ZovCharacterView* view = CharacterView(); view && colliderData.collidedPart2)
            view->HoldInHand(colliderData.collidedPart2->node(), held ? held->node() : nullptr);
    }
    if (place != kMouth || !MoverIs(colliderData, ObjectType::Food)) return;
    ZovGameController* game = colliderData.gameController.Get();
    auto* destruction =
        game ? dynamic_cast<IStickAndDestroyer*>(game->GetController(ComponentControllerKind::Destruction)) : nullptr;
    auto* mouth = dynamic_cast<ZovPlaceColliderPart*>(colliderData.collidedPart2.Get());
    // Without a destruction controller or a mouth that is a place part, the food is not consumed
    // here and no eating animation is started.
    if (!destruction || !mouth) return;
    // The character may be gone by the time the food is.
    platform::Ref<ZovCharacter> self(this);
    destruction->StickAndDestroy(colliderData.collidedPart1.Get(), mouth, [self] {
        if (CharacterAnimationBehaviour* anim = self ? self->AnimationBehaviour() : nullptr) anim->Eat();
    });
}

void ZovCharacter::OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    const std::string place = NameOf(colliderData.collidedPart2.Get());
    if (MoverIs(colliderData, ObjectType::Holdable)) {
        // A prop that only passed over a hand leaves it as full as it was.
        ZovObject* leaving = MoverOf(colliderData);
        platform::Node* hand = colliderData.collidedPart2 ? colliderData.collidedPart2->node() : nullptr;
        bool stillHolds = false;
        // Only direct children that are play objects count, and the leaving one is ignored because
        // it may still be parented to the hand. With a cup in the hand and a phone passing over
        // it, the cup makes stillHolds true and the hold state stays; when the cup itself leaves,
        // nothing else counts and the state ends.
        for (int i = 0; hand && i < hand->childCount(); ++i) {
            ZovObject* child = hand->GetChild(i)->GetComponent<ZovObject>();
            stillHolds = stillHolds || (child && child != leaving);
        }
        if (m_characterController && !stillHolds) m_characterController->SetHoldItem(false, place);
        // Runs even when another item stays in the hand, because it concerns the leaving object
        // alone.
        if (ZovCharacterView* view = CharacterView()) view->ReleaseFromHand(hand, leaving ? leaving->node() : nullptr);
    }
    if (place != kMouth) return;
    if (MoverIs(colliderData, ObjectType::Food)) {
        if (CharacterAnimationBehaviour* anim = AnimationBehaviour()) anim->CloseMouth();
    } else if (MoverIs(colliderData, ObjectType::Drink)) {
        ZovGameController* game = colliderData.gameController.Get();
        if (IDrinkReferee* drinks = game ? game->GetDrinkController() : nullptr)
            drinks->OnStopDrink(MoverOf(colliderData), this);
    }
}

void ZovCharacter::OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    // Counterpart of the mouth part of OnRemoveItem: food opened for here is closed for there, and
    // a drink started with the referee here is stopped there.
    if (NameOf(colliderData.collidedPart2.Get()) != kMouth) return;
    if (MoverIs(colliderData, ObjectType::Food)) {
        if (CharacterAnimationBehaviour* anim = AnimationBehaviour()) anim->OpenMouth();
    } else if (MoverIs(colliderData, ObjectType::Drink)) {
        ZovGameController* game = colliderData.gameController.Get();
        if (IDrinkReferee* drinks = game ? game->GetDrinkController() : nullptr)
            drinks->OnStartDrink(MoverOf(colliderData), this);
    }
}

bool ZovCharacter::IsValidToCollide(ZovPlaceColliderPart* placePart) {
    ZovObject* owner = OwnerOf(placePart);
    ZovCharacterView* view = CharacterView();
    // A costume stand decides by index alone, before the sleeping bag is looked at. Wearing no
    // costume counts as 0, so a stand with index 3 takes only a wearer of type 3, and a stand with
    // index 0 takes a character without a costume.
    if (const ZovSpecialCostumeSpawner* stand = ComponentOf<ZovSpecialCostumeSpawner>(owner)) {
        const CharacterComponentSpecialCostume* costume = view ? view->m_specialCostumeHandler.Get() : nullptr;
        return stand->m_costumeIndex == (costume ? costume->m_typeIndex : 0);
    }
    if (view && view->IsOnSleepingBag()) return false;
    if (NameOf(placePart) == kCharPanelPlace) {
        // A full list refuses the drop here, so the release is not taken and the character
        // lands in the room like any other drop.
        const CharacterPanelUI* panel = ComponentOf<CharacterPanelUI>(owner);
        // A free slot is not enough: while the slot view is animating the drop is refused too.
        if (panel && (panel->SlotViewIsAnimating() || !panel->HasFreeSlot())) return false;
    }
    return true;
}

void ZovCharacter::OnSticked(ZovPlaceColliderPart* placePart) {
    // Only suit places are handled; at others nothing changes. Without a layer controller the
    // parent is left as it is.
    if (!placePart || !NameOf(placePart).starts_with(kSuitPlace)) return;
    ZovGameController* game = GameController.Get();
    auto* layers = game ? dynamic_cast<ZovLayerController*>(game->GetController(ComponentControllerKind::Layer)) : nullptr;
    if (layers) layers->ChangeParent(Owner(), OwnerOf(placePart), placePart->node(), -1, "last", false);
}

void ZovCharacter::OnInitFall() {
    // A fall ends sitting only; sleeping, yoga, running and floating are ended by OnExitPlace.
    if (m_characterController && m_characterController->Activity == CharacterActivity::Sit)
        m_characterController->SitToStandPose();
}

void ZovCharacter::OnEndDrag() {
    ZovCharacterView* view = CharacterView();
    // The view, not a place name, tells that the character lies on a sleeping bag, so
    // PlacementCheck has no case for it and the pose starts when the drag ends.
    if (!view || !view->IsOnSleepingBag()) return;
    view->SetSleep(true);
    ToggleCharacterDisabler(false, this);
}

void ZovCharacter::OnLanded(ZovSurfacePart* surfacePart) {
    // The same cable ride case as in PlacementCheck, reached when the character lands on the
    // standing surface instead of being submitted to a place.
    if (!NameOf(surfacePart).starts_with(kStandArea)) return;
    ZovObject* owner = OwnerOf(surfacePart);
    if (owner && owner->node() && Contains(Lower(owner->node()->name()), "cable")) ToggleCharacterDisabler(false, this);
}
