/*
 * Carries a character's record between its saved form and the live node tree. Initialisation
 * gathers the parts and slots below the node and loads the record into them, and saving walks the
 * same lists to build a new record, with the placement worked out from the running scene.
 * LoadState then brings back face, pose and held items from the record the load left in
 * m_unitData. During play the view passes events, mouth, sleep and frame calls to the animation
 * component, and raises or lowers arms and sorting layers as props enter and leave the hands. The
 * object creator has to be set before a load, because the load hands it to the slots.
 */
#include "characters/view/zov_character_view.h"

#include <algorithm>

#include "characters/anim/character_animation_behaviour.h"
#include "characters/looks/character_colors.h"
#include "characters/looks/character_component.h"
#include "characters/looks/character_component_object.h"
#include "characters/looks/character_component_special_costume.h"
#include "characters/looks/character_skin_controller.h"
#include "characters/looks/game_persister_held_objects.h"
#include "characters/looks/i_held_object_saver.h"
#include "characters/looks/scene_creator_held_objects.h"
#include "characters/zov_character.h"
#include "characters/zov_character_persister.h"
#include "framework/ext/value/unicode_text.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/project_settings.h"
#include "platform/render/sorting_group.h"
#include "platform/data/fields.h"
#include "play/engine/controllers/i_location_progress_persister.h"
#include "play/engine/objects/zov_object.h"
#include "play/persistence/zov_game_persister.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"
#include "play/physics/gravity/zov_gravityable.h"
#include "play/physics/stick/zov_stickable_core.h"

using namespace platform;

QLLBY_REGISTER_COMPONENT(ZovCharacterView);

namespace {
// Reads the local pose, so the numbers only mean something under the same parent. Depth is not
// kept, and a null node gives a default TransformData.
TransformData TransformOf(const Node* n) {
    if (!n) return {};
    const Vector3 p = n->localPosition();
    const Vector3 s = n->localScale();
    return TransformData(p.x, p.y, s.x, s.y, n->localRotationZ());
}

// Where a fall or a stick under way leaves the object, as its falling and sticking components
// save it for any other object; none when it is not moving.
std::optional<ZovStickableCore::SavedPose> EndOfMove(ZovObject* obj) {
    if (!obj) return std::nullopt;
    // The fall is asked first, so it wins over a stick when both components are present. A jump
    // release counts as moving too.
    if (auto* fall = obj->ComponentSystem().GetComponent<ZovGravityable>(); fall && (fall->IsMoving() || fall->IsJumpReleasing))
        return ZovStickableCore::SavedPose{fall->FinalPos(), fall->FinalScale(), fall->FinalRot()};
    if (auto* stick = obj->ComponentSystem().GetComponent<ZovStickableCore>()) return stick->SavedStickPose();
    return std::nullopt;
}
}  // namespace

void ZovCharacterView::Describe(Fields& f) {
    QLLBY_FIELDS(f, m_charSkinController, m_specialCostumeHandler, m_animationBehaviour, m_isForUI, m_canEdit,
                 m_isForBuilder);
}

// Controller is set before anything else because LoadCharacterView and CurrentLocation read the
// character through it. References already filled from the described fields are kept; the view's
// own node is searched only for missing ones.
void ZovCharacterView::InitCharacterView(ISceneStarter* sceneStarter, ZovCharacter* character) {
    Controller = character;
    if (!m_charSkinController && node()) m_charSkinController = node()->GetComponent<CharacterSkinController>();
    if (CharacterSkinController* skin = m_charSkinController.Get()) skin->InitSkinController(character);
    if (!m_animationBehaviour && node()) m_animationBehaviour = node()->GetComponent<CharacterAnimationBehaviour>();
    if (CharacterAnimationBehaviour* anim = m_animationBehaviour.Get()) anim->InitAnimationBehaviour(this);
    // Both lists are emptied first so that a second initialisation does not list the same parts
    // twice and save them twice.
    CharacterComponents.clear();
    CharacterComponentsObject.clear();
    if (node()) {
        for (CharacterComponent* part : node()->GetComponentsInChildren<CharacterComponent>(true)) {
            CharacterComponents.emplace_back(part);
            part->InitCharacterComponent(this);
        }
        for (CharacterComponentObject* slot : node()->GetComponentsInChildren<CharacterComponentObject>(true)) {
            CharacterComponentsObject.emplace_back(slot);
            slot->InitComponentObject(sceneStarter, this);
        }
    }
    if (CharacterComponentSpecialCostume* costume = m_specialCostumeHandler.Get())
        costume->InitCharacterComponentSpecialCostume(this);
    // Comes after the parts, slots and costume are initialised, since it writes the record into
    // them. No id is passed, so the character's own one is used.
    LoadCharacterView(std::nullopt);
    // Raised only after the load: until then OnChangeRegularCostume returns at once, so on a first
    // initialisation a part changed by the load cannot take the saved costume off.
    IsInitialize = true;
}

// A persister that is itself a held-object saver is used directly. Otherwise a ZovGamePersister is
// wrapped in an adapter this view owns, and anything else, null included, leaves no saver.
// m_progressSaver only refers to the adapter, so m_ownedSaver has to keep it alive.
void ZovCharacterView::SetObjectSaver(ILocationProgressPersister* persister) {
    m_ownedSaver.reset();
    m_progressSaver = dynamic_cast<IHeldObjectSaver*>(persister);
    if (auto* location = dynamic_cast<ZovGamePersister*>(persister); location && !m_progressSaver) {
        m_ownedSaver = std::make_unique<GamePersisterHeldObjects>(location);
        m_progressSaver = m_ownedSaver.get();
    }
}

void ZovCharacterView::SetObjectCreator(IHeldObjectCreator* creator) { m_objectCreator = creator; }

// Same choice as in SetObjectSaver: direct use first, then an owned adapter, else none. Slots do
// not notice the change until the next LoadCharacterView passes the creator on.
void ZovCharacterView::SetSceneObjectCreator(ILocationObjectCreator* creator) {
    m_ownedCreator.reset();
    IHeldObjectCreator* held = dynamic_cast<IHeldObjectCreator*>(creator);
    if (auto* scene = dynamic_cast<ZovSceneObjectCreator*>(creator); scene && !held) {
        m_ownedCreator = std::make_unique<SceneCreatorHeldObjects>(scene);
        held = m_ownedCreator.get();
    }
    SetObjectCreator(held);
}

IHeldObjectSaver* ZovCharacterView::GetObjectProgressSaver() const { return m_progressSaver.Get(); }

std::string ZovCharacterView::CurrentLocation() const {
    const ZovCharacter* character = Controller.Get();
    return character ? character->CurrentLocation() : std::string();
}

// A given id is written into the character and stays there even when no record is found for it. In
// that case m_unitData is emptied as well, so later saves fall back on defaults instead of the
// previous record.
void ZovCharacterView::LoadCharacterView(const std::optional<std::string>& id) {
    ZovCharacter* character = Controller.Get();
    if (!character) return;
    if (id) character->m_charId = *id;
    ZovCharacterPersister* persister = character->Persister.Get();
    m_unitData = persister ? persister->GetUnitDataByID(character->m_charId) : std::nullopt;
    if (!m_unitData) return;
    const CharacterUnitData& record = *m_unitData;
    // A view in the UI leaves the character's placement alone; CurrentPlacement later returns the
    // loaded one for it.
    if (!m_isForUI) character->SetPlacement(record.m_sceneData);
    if (CharacterSkinController* skin = m_charSkinController.Get())
        skin->SetSkinColor(CharacterColors::FromBytes(record.m_skinColor));
    // For the builder the load ends with the skin colour: parts, slots and costume are not
    // touched.
    if (m_isForBuilder) return;
    for (auto& p : CharacterComponents) {
        CharacterComponent* part = p.Get();
        if (!part) continue;
        // Parts and saved entries are matched by id, not by position in the list. The first match
        // is taken, and a part without an entry keeps the state it has.
        for (const CharacterComponentData& d : record.m_componentData)
            if (d.m_componentID == part->m_saveId) {
                part->SetComponentData(d);
                break;
            }
    }
    for (auto& s : CharacterComponentsObject)
        if (CharacterComponentObject* slot = s.Get()) {
            // The creator goes in before the data, so the slot already has it when the data asks
            // for objects to be re-created. Each slot is given the whole object list, not a share
            // of it.
            slot->SetObjectCreator(m_objectCreator.Get());
            slot->SetComponentData(record.m_objectsOnChar);
        }
    // Set last, when the parts a costume may cover already have their data.
    if (CharacterComponentSpecialCostume* costume = m_specialCostumeHandler.Get())
        costume->ChangeType(record.m_specialCostumeIndex);
}

// Gives one of three results: the loaded placement for a UI view or a character whose scene is not
// the one being played, an empty placement when it has no scene or stands outside the gameplay
// group, and otherwise one measured from the live nodes.
CharacterSceneData ZovCharacterView::CurrentPlacement() {
    ZovCharacter* character = Controller.Get();
    const CharacterSceneData loaded = m_unitData ? m_unitData->m_sceneData : CharacterSceneData();
    if (m_isForUI) {
        if (!m_unitData)
            Log::Warning("ZovCharacterView: ", character ? character->m_charId : std::string("?"),
                         " loaded no record; saved with no placement");
        return loaded;
    }
    // An empty scene name means the character is placed nowhere, so the old placement is dropped
    // rather than carried on.
    if (!character || character->CurrentScene.empty()) return {};
    // The live nodes say nothing about a place in another location, so the saved placement goes
    // back unchanged.
    if (character->CurrentScene != CurrentLocation()) return loaded;
    Node* root = character->node();
    TransformData characterTrans = TransformOf(root);
    TransformData partTrans = TransformOf(root ? root->FindChild("Parts") : nullptr);
    // Saved mid-fall or mid-stick, it comes back where it was going; its own turn stays.
    if (auto end = EndOfMove(root ? root->GetComponent<ZovObject>() : nullptr)) {
        // Position and scale of the end pose go to the root, but its rotation goes to the Parts
        // node. For an end turned by 30 the root keeps its own angle, and 30 is folded into
        // partTrans.
        characterTrans = TransformData(end->position.x, end->position.y, end->scale.x, end->scale.y,
                                       characterTrans.m_rotation);
        partTrans.m_rotation = ObjectCoreData::FoldRotation(end->rotation);
    }
    // A character standing right in the gameplay group has an empty parent path too, so being
    // outside the group is read from the tree, not from the path.
    Node* group = character->GameplayGroup();
    if (!root || !group || !root->IsChildOf(group)) return {};
    // Without a saver the loaded parent path is kept. With one, the path is asked anew, and a root
    // that has no ZovObject gets an empty path.
    std::string parent = loaded.m_parent;
    if (IHeldObjectSaver* saver = m_progressSaver.Get()) {
        ZovObject* obj = root->GetComponent<ZovObject>();
        parent = obj ? saver->GetParentPath(obj) : std::string();
    }
    const ZovCharacterGameController* poses = character->CharacterController();
    return CharacterSceneData(character->CurrentScene, characterTrans, partTrans, parent,
                              root ? root->GetSiblingIndex() : 0, poses ? poses->Activity : loaded.m_activity);
}

// Builds the record from the live components and returns it; m_unitData stays as it was loaded.
// The skin comes from the controller, then from the loaded record, and as a last resort is four
// bytes of 255.
CharacterUnitData ZovCharacterView::GetCharacterUnitData() {
    std::vector<uint8_t> skin = m_charSkinController ? m_charSkinController->GetColorBytes()
                                                     : (m_unitData ? m_unitData->m_skinColor : std::vector<uint8_t>{255, 255, 255, 255});
    CharacterEmotion emotion = m_unitData ? m_unitData->m_emotion : CharacterEmotion::Default;
    // In a play scene the face shown is what is saved.
    if (CharacterAnimationBehaviour* anim = m_animationBehaviour.Get(); anim && !m_isForUI) emotion = anim->m_emotion;
    std::vector<CharacterComponentData> parts;
    for (auto& p : CharacterComponents)
        if (CharacterComponent* part = p.Get()) parts.push_back(part->GetComponentData());
    std::vector<CharacterObjectData> objects;
    for (auto& s : CharacterComponentsObject)
        if (CharacterComponentObject* slot = s.Get()) {
            // A slot can give several entries or none; they are appended in slot order to a single
            // flat list, which is the form the load hands back to every slot.
            auto held = slot->GetComponentData();
            objects.insert(objects.end(), held.begin(), held.end());
        }
    CharacterComponentSpecialCostume* costume = m_specialCostumeHandler.Get();
    // Without a costume handler the type is saved as 0, the value OnChangeRegularCostume also
    // treats as no costume.
    return CharacterUnitData(CurrentPlacement(), std::move(skin), emotion, std::move(parts), std::move(objects),
                             costume ? costume->m_typeIndex : 0);
}

// The animation component hears the event first, even when the view is inactive or not editable;
// the check below holds back only parts and slots.
void ZovCharacterView::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    if (CharacterAnimationBehaviour* anim = m_animationBehaviour.Get()) anim->OnEventReceive(ev, scope);
    if (!node() || !node()->activeInHierarchy() || !m_canEdit) return;
    // The loop runs over a copy because a handler may change the member list, for example by
    // initialising the view again, which would break the iteration. The slots below are copied for
    // the same reason.
    const auto parts = CharacterComponents;
    for (auto& p : parts)
        if (CharacterComponent* part = p.Get()) part->OnEventReceive(ev, scope);
    const auto slots = CharacterComponentsObject;
    for (auto& s : slots)
        if (CharacterComponentObject* slot = s.Get()) slot->OnEventReceive(ev, scope);
}

CharacterComponent* ZovCharacterView::FindCharacterComponentBySaveID(const std::string& saveId) const {
    for (auto& p : CharacterComponents)
        if (CharacterComponent* part = p.Get(); part && part->m_saveId == saveId) return part;
    return nullptr;
}

// With costume type 2 covering one id, a change to that id sets the type to 0, while a change to
// an id outside the list leaves 2 in place. Changes before initialisation has ended are ignored.
void ZovCharacterView::OnChangeRegularCostume(const std::string& saveId) {
    if (!IsInitialize) return;
    CharacterComponentSpecialCostume* costume = m_specialCostumeHandler.Get();
    if (!costume || costume->m_typeIndex == 0) return;
    const auto& covered = costume->m_hideThisIDWhenUseSpecialCostume;
    if (std::find(covered.begin(), covered.end(), saveId) != covered.end()) costume->ChangeType(0);
}

// Searches the tree below the first "outerbody" slot that holds something, at any depth; empty
// slots are passed over, and the slot's own node name is not tested.
bool ZovCharacterView::IsOnSleepingBag() const {
    for (auto& s : CharacterComponentsObject) {
        CharacterComponentObject* slot = s.Get();
        if (!slot || slot->m_saveId != "outerbody" || !slot->node() || slot->node()->childCount() == 0) continue;
        std::vector<Node*> stack{slot->node()};
        while (!stack.empty()) {
            Node* n = stack.back();
            stack.pop_back();
            for (auto& c : n->children())
                if (Node* child = c.Get()) {
                    // The name is lowered before the search, so a child called "Big_SleepingBag2"
                    // matches as "big_sleepingbag2".
                    if (UnicodeText::ToLowerAscii(child->name()).find("sleepingbag") != std::string::npos) return true;
                    stack.push_back(child);
                }
        }
        return false;
    }
    return false;
}

// Does nothing for UI and builder views. It reads m_unitData, so the record has to be loaded
// beforehand; without one the face and pose stay as they are, but the hands are still checked.
void ZovCharacterView::LoadState() {
    if (m_isForUI || m_isForBuilder) return;
    ZovCharacter* character = Controller.Get();
    if (!character) return;
    CharacterAnimationBehaviour* anim = m_animationBehaviour.Get();
    ZovCharacterGameController* poses = character->CharacterController();
    Node* root = character->node();
    const std::string parentName = root && root->parent() ? root->parent()->name() : std::string();
    if (!m_unitData) {
        Log::Info("UNITDATA IS EMPTY FOR CHARACTER WITH ID: ", character->m_charId);
    } else {
        const CharacterUnitData& record = *m_unitData;
        const CharacterActivity activity = record.m_sceneData.m_activity;
        // True only when the character's scene is the location now being played. Sitting,
        // floating, yoga and running are restored under this condition, so a pose saved elsewhere
        // is not put on here.
        const bool here = !character->CurrentScene.empty() && character->CurrentScene == CurrentLocation();
        if (!record.m_sceneData.m_currentScene.empty()) {
            if (activity == CharacterActivity::Sleep) {
                // Asleep the face is not played, but it is still the saved one when the character wakes.
                if (anim) anim->ChangeEmotion(record.m_emotion);
                character->PlacementCheck(parentName, nullptr);
            } else if (anim) {
                anim->ChangeEmotion(record.m_emotion);
                anim->PlayEmotion();
            }
        }
        if (here && poses && activity == CharacterActivity::Sit) poses->SitPose();
        // Running is restored like the other place poses, so a runner is not saved back standing.
        if (here && (activity == CharacterActivity::FloatingSpace || activity == CharacterActivity::Yoga ||
                     activity == CharacterActivity::Run))
            character->PlacementCheck(parentName, nullptr);
    }
    // The hands come after the poses, so the holding angles are the last ones written to the arms
    // and a restored pose cannot lower a hand that holds something.
    if (!root) return;
    using G = ZovCharacterGameController;
    for (ZovUnmoveColliderPart* part : root->GetComponentsInChildren<ZovUnmoveColliderPart>(true)) {
        const std::string& name = part->node()->name();
        if (name == "HandLeftCollider") HoldItemCheck(part->node(), G::m_armLeftHoldRot, G::m_handLeftHoldRot, name);
        else if (name == "HandRightCollider")
            HoldItemCheck(part->node(), G::m_armRightHoldRot, G::m_handRightHoldRot, name);
    }
}

void ZovCharacterView::HoldItemCheck(Node* handPart, float armAngle, float handOffset, const std::string& colliderName) {
    // A hand collider without children holds nothing, so neither the hold flag nor the arm is
    // touched.
    if (!handPart || handPart->childCount() == 0) return;
    ZovCharacter* character = Controller.Get();
    if (ZovCharacterGameController* poses = character ? character->CharacterController() : nullptr)
        poses->SetHoldItem(true, colliderName);
    SetArm(handPart, armAngle, handOffset);
    ZovObject* self = character ? character->Owner() : nullptr;
    Node* parts = self ? self->Parts().Trans() : nullptr;
    if (!self || !parts) return;
    // The character's own child objects are walked, and those whose node sits directly under this
    // hand are handled. A prop in the other hand is left for that hand's call.
    for (ZovObject* held : self->Parenting().Childs()) {
        Node* n = held ? held->node() : nullptr;
        if (!n || n->parent() != handPart) continue;
        ShowInFront(n);
        const ZovStickableCore* stick = n->GetComponent<ZovStickableCore>();
        // Only a prop whose save model marks it as sticking is placed again; any other keeps its
        // loaded pose and has just its layer changed.
        if (!stick || !stick->SaveModel || stick->SaveModel->m_isSticking == 0) continue;
        // Read before the first SetParent, since re-parenting may rewrite the local position. The
        // same numbers are then applied below Parts, so they count as an offset from Parts and not
        // from the hand that SetArm has just turned.
        const platform::Vector3 local = n->localPosition();
        n->SetParent(parts, true);
        n->SetLocalPosition(local);
        n->SetParent(handPart, true);
        // Comes last, so that any turn left by the raised arm or the re-parenting is cleared.
        n->SetRotation(platform::Quaternion::Euler(0, 0, 0));
    }
}

// The collider's parent is the hand and the hand's parent is the arm. Both angles are local, so
// they add up: with 90 for the arm and -30 for the hand, the hand stands at 60 against the arm's
// parent, as long as no scale is mirrored.
void ZovCharacterView::SetArm(Node* handPart, float armAngle, float handAngle) {
    Node* hand = handPart ? handPart->parent() : nullptr;
    Node* arm = hand ? hand->parent() : nullptr;
    if (arm) arm->SetLocalRotationZ(armAngle);
    if (hand) hand->SetLocalRotationZ(handAngle);
}

// A node that is neither hand collider is ignored, and the prop's layer then stays as it was.
// Unlike HoldItemCheck, this does not set the pose controller's hold flag.
void ZovCharacterView::HoldInHand(Node* handPart, Node* held) {
    if (!handPart) return;
    using G = ZovCharacterGameController;
    // Raised before the prop sticks, so it comes to rest in the raised hand, where a restart
    // puts it too.
    if (handPart->name() == "HandLeftCollider") SetArm(handPart, G::m_armLeftHoldRot, G::m_handLeftHoldRot);
    else if (handPart->name() == "HandRightCollider") SetArm(handPart, G::m_armRightHoldRot, G::m_handRightHoldRot);
    else return;
    ShowInFront(held);
}

void ZovCharacterView::ReleaseFromHand(Node* handPart, Node* held) {
    // Entries for the released prop and for nodes that no longer exist are removed; the rest stay,
    // as they belong to props still held. Since erase returns the next entry, only the kept branch
    // advances the iterator.
    for (auto it = m_heldLayers.begin(); it != m_heldLayers.end();) {
        Node* n = it->first.Get();
        if (n && n != held) {
            ++it;
            continue;
        }
        if (auto* group = n ? n->GetComponent<SortingGroup>() : nullptr) group->SetSortingLayerName(it->second);
        it = m_heldLayers.erase(it);
    }
    // Checked after the layers are restored, so a prop gets its own layer back even when the hand
    // is null or is some other node.
    if (!handPart || (handPart->name() != "HandLeftCollider" && handPart->name() != "HandRightCollider")) return;
    for (int i = 0; i < handPart->childCount(); ++i) {
        Node* child = handPart->GetChild(i);
        // The released prop may still hang below the hand at this moment, so it is not counted.
        // Another object in the same hand keeps the arm raised.
        if (child != held && child->GetComponent<ZovObject>()) return;
    }
    // Standing or seated the arms hang; the other poses set them themselves and read the hold
    // flags when they end.
    const ZovCharacter* character = Controller.Get();
    const ZovCharacterGameController* poses = character ? character->CharacterController() : nullptr;
    if (poses && poses->Activity != CharacterActivity::Nothing && poses->Activity != CharacterActivity::Sit) return;
    SetArm(handPart, 0, 0);
}

// Inside the character's sorting group a prop on the props layer would sort behind the body
// parts; a held one takes the next layer up, which still sorts within the character.
void ZovCharacterView::ShowInFront(Node* held) {
    // Does nothing unless both the prop and the character have a sorting group, because the new
    // layer is derived from the character's own.
    auto* group = held ? held->GetComponent<SortingGroup>() : nullptr;
    const ZovCharacter* character = Controller.Get();
    const auto* own = character && character->node() ? character->node()->GetComponent<SortingGroup>() : nullptr;
    if (!group || !own) return;
    const std::vector<std::string>& layers = ProjectSettings::sortingLayers();
    auto at = std::find(layers.begin(), layers.end(), own->sortingLayerName());
    // With layers A, B, C, a character on A puts the prop on B. On C there is no next layer, so
    // the prop goes to C as well, and a layer that is not in the list is also used as it stands.
    const std::string front = at != layers.end() && at + 1 != layers.end() ? *(at + 1) : own->sortingLayerName();
    if (group->sortingLayerName() == front) return;
    // A prop already noted keeps its first entry. A second one would be restored after the first
    // on release and leave the prop on whatever layer it had in between.
    for (const auto& [node, layer] : m_heldLayers)
        if (node.Get() == held) {
            group->SetSortingLayerName(front);
            return;
        }
    // The layer is noted before it is changed; afterwards the old name could no longer be read
    // from the group.
    m_heldLayers.emplace_back(platform::Ref<Node>(held), group->sortingLayerName());
    group->SetSortingLayerName(front);
}

// From here down the calls are handed straight to the animation component, and nothing happens
// when the view has none.
void ZovCharacterView::OnCollisionEnterWithDrink() {
    if (CharacterAnimationBehaviour* anim = m_animationBehaviour.Get()) anim->Drink();
}

void ZovCharacterView::OnCollisionExitWithDrink() {
    if (CharacterAnimationBehaviour* anim = m_animationBehaviour.Get()) {
        // Leaving a drink takes two steps, because closing the mouth is separate from stopping the
        // drinking sound. Leaving food only closes the mouth.
        anim->CloseMouth();
        anim->StopDrinkSfx();
    }
}

void ZovCharacterView::OnCollisionEnterWithFood() {
    if (CharacterAnimationBehaviour* anim = m_animationBehaviour.Get()) anim->OpenMouth();
}

void ZovCharacterView::OnCollisionExitWithFood() {
    if (CharacterAnimationBehaviour* anim = m_animationBehaviour.Get()) anim->CloseMouth();
}

void ZovCharacterView::Eating() {
    if (CharacterAnimationBehaviour* anim = m_animationBehaviour.Get()) anim->Eat();
}

void ZovCharacterView::SetSleep(bool on) {
    if (CharacterAnimationBehaviour* anim = m_animationBehaviour.Get()) anim->SetSleep(on);
}

// The animation advances only through this call, as far as this view drives it; dt is passed on
// unchanged and no time is kept here.
void ZovCharacterView::UpdateView(float dt) {
    if (CharacterAnimationBehaviour* anim = m_animationBehaviour.Get()) anim->UpdateAnimationBehaviour(dt);
}
