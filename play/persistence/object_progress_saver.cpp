/*
 * Walks the live node tree and turns it into save records. GetSceneStructure records the gameplay
 * group with its fixed contents, then makes separate records for the movable objects below it,
 * less those that belong to characters. GetChildData does the descent, and GetComponentDatas
 * stores the component state of each recorded node, calling save hooks on the way. Answers about
 * movability, owning objects and characters are kept in the cache behind m_walk. That pointer is
 * null outside a WalkScope, so the helpers that read it must run while one is open.
 */
#include "play/persistence/object_progress_saver.h"

#include <algorithm>
#include <cstdint>
#include <typeinfo>
#include <stdexcept>

#include "framework/persistence/game_persisters.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider_2d.h"
#include "play/engine/components/i_component_controller.h"
#include "play/engine/components/i_component_saveable.h"
#include "play/engine/components/i_play_character.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/content/constants.h"
#include "play/persistence/i_moved_objects_list.h"
#include "play/persistence/template_path.h"
#include "play/persistence/unbuilt_record.h"
#include "play/persistence/zov_game_persister.h"
#include "play/physics/colliders/zov_move_collider.h"
#include "play/physics/colliders/zov_unmove_collider.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"
#include "play/physics/i_place_holder.h"

using platform::Log;
using platform::Node;

namespace {

// Every play object strictly below `root`, inactive ones included, depth first in sibling order.
std::vector<ZovObject*> ObjectsBelow(Node* root) {
    std::vector<ZovObject*> out;
    if (!root) return out;
    // The search can also return a play object on `root` itself. The filter drops it, or
    // GetObjectHeldData would record the held object a second time among its contents.
    for (ZovObject* o : root->GetComponentsInChildren<ZovObject>(true))
        if (o->node() != root) out.push_back(o);
    return out;
}

bool Contains(const std::vector<ZovObject*>& list, const ZovObject* o) {
    return std::find(list.begin(), list.end(), o) != list.end();
}

}  // namespace

ObjectProgressSaver::ObjectProgressSaver(Node* gameContent, Node* gameplayGroup, Node* camMover,
                                         ZovGamePersister* gamePersister)
    : m_gameContent(gameContent),
      m_gameplayGroup(gameplayGroup),
      m_camMover(camMover),
      m_gamePersister(gamePersister) {}

// Leaves the gameplay group empty, so GetSceneStructure returns false, while GetObjectHeldData and
// GetParentPath can still be used.
ObjectProgressSaver::ObjectProgressSaver(ZovGamePersister* gamePersister) : m_gamePersister(gamePersister) {}

namespace {

// Whether a move collider lies on `node` or below it, not entering nodes of other play objects:
// ZovUtils::GetComponentsInTransform finding any, without collecting them all.
bool HasMoveCollider(const ZovObject* owner, const Node* node) {
    if (!node) return false;
    // A different play object ends the search on this branch. A fixed shelf with a movable cup on
    // it stays fixed, because the cup's collider counts for the cup alone.
    if (ZovObject* o = node->GetComponent<ZovObject>(); o && o != owner) return false;
    if (node->GetComponent<ZovMoveCollider>()) return true;
    for (int i = 0; i < node->childCount(); ++i)
        if (HasMoveCollider(owner, node->GetChild(i))) return true;
    return false;
}

}  // namespace

bool ObjectProgressSaver::IsMoveable(const ZovObject* object) { return object && HasMoveCollider(object, object->node()); }

IComponentSaveable* ObjectProgressSaver::SaveableOf(IActiveComponent* component) {
    // The cast crosses to a sibling base, which is slow to search for; where that base lies in
    // the whole object is fixed by its most derived type, so it is searched once per type.
    constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
    // The cache is keyed by the dynamic type, and kNone records that a type has no saveable base.
    // For example, if the first component of a type starts at address 1000 and its saveable base
    // at 1024, the offset 24 is kept; the next one of that type, at 2000, gives 2024 without a
    // second search.
    auto [at, added] = m_walk->saveableAt.try_emplace(&typeid(*component), kNone);
    auto* whole = static_cast<char*>(dynamic_cast<void*>(component));
    if (added)
        if (auto* saveable = dynamic_cast<IComponentSaveable*>(component))
            at->second = reinterpret_cast<char*>(saveable) - whole;
    return at->second == kNone ? nullptr : reinterpret_cast<IComponentSaveable*>(whole + at->second);
}

ObjectProgressSaver::WalkScope::WalkScope(ObjectProgressSaver& saver) : m_saver(saver) {
    // An outer scope already owns a cache. This one leaves m_cache empty, which tells its
    // destructor not to touch m_walk.
    if (m_saver.m_walk) return;
    m_cache = std::make_unique<WalkCache>();
    m_saver.m_walk = m_cache.get();
}

ObjectProgressSaver::WalkScope::~WalkScope() {
    // Only the scope that opened the cache clears the pointer. The cache itself is freed after
    // this body, so m_walk never points at freed memory.
    if (m_cache) m_saver.m_walk = nullptr;
}

bool ObjectProgressSaver::Moveable(const ZovObject* object) {
    if (!object) return false;
    // The entry can be written through `at` after the test because IsMoveable does not touch this
    // table, unlike the recursion in ObjectAtOrAbove.
    auto [at, added] = m_walk->moveable.try_emplace(object, false);
    if (added) at->second = IsMoveable(object);
    return at->second;
}

// Climbs until a play object is found and stores the answer for each node passed, so siblings
// asked later stop at their shared parent. A stored null is a real answer too: no play object lies
// at the node or above it.
ZovObject* ObjectProgressSaver::ObjectAtOrAbove(Node* node) {
    if (!node) return nullptr;
    auto [at, added] = m_walk->objectAtOrAbove.try_emplace(node, nullptr);
    if (!added) return at->second;
    ZovObject* found = node->GetComponent<ZovObject>();
    if (!found) found = ObjectAtOrAbove(node->parent());
    // The recursion may have grown the table: look the entry up again.
    m_walk->objectAtOrAbove[node] = found;
    return found;
}

IPlaceHolder* ObjectProgressSaver::Places() {
    if (!m_walk->placesLooked) {
        // Set before the lookup, so a null result is remembered as well and the controller is not
        // asked for again during this walk.
        m_walk->placesLooked = true;
        ZovGamePersister* persister = m_gamePersister.Get();
        ZovGameController* game = persister ? persister->GameController() : nullptr;
        m_walk->places = game ? dynamic_cast<IPlaceHolder*>(game->GetController(ComponentControllerKind::Collision))
                              : nullptr;
    }
    return m_walk->places;
}

bool ObjectProgressSaver::SaveableName(const Node* node) {
    if (node->name().find('/') == std::string::npos) return true;
    Log::Warning("ObjectProgressSaver: node ", node->Path(), " has a \"/\" in its name and is not saved");
    return false;
}

std::string ObjectProgressSaver::SceneId() const {
    try {
        return Constants::GetSceneID(ZovGamePersister::m_sceneName);
    } catch (const std::runtime_error& e) {
        // An empty id lets the save go on with names that have no prefix.
        Log::Error("ObjectProgressSaver: ", e.what());
        return {};
    }
}

// Records are appended to the persister's movable list, so the caller must empty that list first,
// as ZovGamePersister::Save does with ResetData.
bool ObjectProgressSaver::GetSceneStructure(bool isEditorSave) {
    ZovGamePersister* persister = m_gamePersister.Get();
    Node* group = m_gameplayGroup.Get();
    if (!persister || !group || !persister->Data()) return false;
    ZovGamePersisterData& data = *persister->Data();
    const WalkScope walk(*this);
    // Kept in a member as well as passed on, because GetParentPath takes no such flag and save
    // hooks may call it in the middle of the walk. It is set back to false at the end.
    m_isEditorSave = isEditorSave;

    auto main = std::make_shared<ObjectData>(group, "", "");
    ZovObject* groupOwner = group->GetComponentInParent<ZovObject>(true);
    main->m_saveableComponent = GetComponentDatas(group, groupOwner, isEditorSave, main.get());
    GetChildData(group, group, groupOwner, main.get(), isEditorSave, main->m_childData);
    data.m_mainData = main;

    // Movable objects are collected at any depth, also those inside other movable objects.
    // GetChildData leaves them out of its child records, so each is recorded in one place.
    std::vector<ZovObject*> moveable = ObjectsBelow(group);
    std::erase_if(moveable, [&](const ZovObject* o) { return !Moveable(o); });

    if (Node* mover = m_camMover.Get())
        if (auto* box = mover->GetComponent<platform::BoxCollider2D>()) data.m_tapSize = {box->size().x, box->size().y};

    std::vector<ZovObject*> excluded;
    for (ZovObject* o : moveable) {
        // During an editor save this holds only for nodes that carry a character themselves. In a
        // normal save it also holds for objects sitting in a character's place part.
        if (!CheckObjectIsPartOfCharacter(o->node(), isEditorSave) || Contains(excluded, o)) continue;
        excluded.push_back(o);
        // For the character itself nothing more is excluded here; movable objects below it are
        // tested on their own turn in the outer loop.
        if (o->GetComponent<IPlayCharacter>()) continue;
        Log::Info("=>", o->name(), " is part of character");
        // What lies inside a held object goes with it. If a character holds a basket with an apple
        // in it, both leave the list, since GetObjectHeldData records the apple along with the
        // basket.
        for (ZovObject* inner : ObjectsBelow(o->node())) {
            if (!Contains(moveable, inner) || Contains(excluded, inner)) continue;
            Log::Info("xxx=>", inner->name(), " is part also of character");
            excluded.push_back(inner);
        }
    }
    if (!excluded.empty()) std::erase_if(moveable, [&](ZovObject* o) { return Contains(excluded, o); });

    for (auto& record : GenerateObjectDataFromList(moveable, isEditorSave))
        data.m_moveableObjects.push_back(std::move(record));
    m_isEditorSave = false;
    return true;
}

bool ObjectProgressSaver::CheckObjectIsPartOfCharacter(Node* node, bool isEditor) {
    if (!node) return false;
    // Passing a null object for an editor save switches off the test for held objects.
    return CheckObjectIsPartOfCharacter(node, node->GetComponent<IPlayCharacter>() != nullptr,
                                        isEditor ? nullptr : node->GetComponent<ZovObject>(), isEditor);
}

bool ObjectProgressSaver::CheckObjectIsPartOfCharacter(Node* node, bool hasCharacter, ZovObject* object,
                                                       bool isEditor) {
    if (hasCharacter) return true;
    if (isEditor || !object) return false;
    // An object stuck in a character's hand or on its body is saved with the character.
    auto [at, added] = m_walk->partOfCharacter.try_emplace(node);
    WalkCache::CharacterTest& test = at->second;
    if (added) {
        // Follows the chain from the object to the place part it sits in, then to that part's
        // collider and the collider's owner. The object counts as held only if the owner has a
        // character component; any missing link gives false.
        IPlaceHolder* places = Places();
        ZovUnmoveColliderPart* place = places ? places->GetPlacePart(object) : nullptr;
        ZovUnmoveCollider* collider = place ? place->UnmoveCollider() : nullptr;
        ZovObject* holder = collider ? collider->Owner() : nullptr;
        test.result = holder && holder->ComponentSystem().GetComponent<IPlayCharacter>();
        // Set only for a true result, which is why the log line below may use it without a null
        // check.
        test.collideWith = test.result ? place->node() : nullptr;
    }
    if (!test.result) return false;
    // Logged on every asking, as when nothing was kept.
    Log::Info("=>", node->name(), " Collide with ", test.collideWith->name());
    return true;
}

std::vector<std::shared_ptr<ObjectData>> ObjectProgressSaver::GenerateObjectDataFromList(
    const std::vector<ZovObject*>& objects, bool isEditorSave) {
    std::vector<std::shared_ptr<ObjectData>> out;
    out.reserve(objects.size());
    for (ZovObject* object : objects) {
        Node* node = object->node();
        if (!SaveableName(node)) continue;
        auto record =
            std::make_shared<ObjectData>(node, GetParentPath(object), GetTemplatePath(object, m_isEditorSave));
        // Editor saves put the scene id in front of the name: with the id "S1", "Cup" is recorded
        // as "S1Cup". GetParentPath adds the same prefix to play objects in paths through a
        // movable object, so both spellings agree.
        if (isEditorSave) record->m_objectName = SceneId() + record->m_objectName;
        // Must come before GetChildData, which looks for m_partsData. The original scene is also
        // set before that descent, because child records copy it from their owner's record.
        SetPartsData(*record, node);
        ZovObject* owner = node->GetComponentInParent<ZovObject>(true);
        record->m_saveableComponent = GetComponentDatas(node, owner, isEditorSave, record.get());
        if (isEditorSave)
            record->m_originalScene = ZovGamePersister::m_sceneName;
        else
            NoteHome(object, *record);
        GetChildData(node, node, owner, record.get(), isEditorSave, record->m_childData);
        out.push_back(std::move(record));
    }
    return out;
}

// Keeps the moved-objects list in step with where the object is being saved. An object from
// "Kitchen" saved in "Garden" has its name added; saved in "Kitchen" again, it has its name
// removed. Without an original scene the list is left alone.
void ObjectProgressSaver::NoteHome(ZovObject* object, ObjectData& record) {
    record.m_originalScene = object->OriginalScene;
    if (record.m_originalScene.empty()) return;
    IMovedObjectsList* moved = MovedObjects();
    if (!moved) return;
    if (record.m_originalScene != ZovGamePersister::m_sceneName)
        moved->AddName(object->name());
    else
        moved->RemoveName(object->name());
}

IMovedObjectsList* ObjectProgressSaver::MovedObjects() {
    // Looked up once in the life of this saver, and a missing list is remembered as missing.
    // SetScene makes a new saver, which looks again.
    if (!m_movedListLooked) {
        m_movedListLooked = true;
        ZovGamePersister* persister = m_gamePersister.Get();
        ZovGameController* game = persister ? persister->GameController() : nullptr;
        GamePersisters* registry = game ? game->GamePersister() : nullptr;
        m_moveablePersister = registry ? registry->GetPersister<IMovedObjectsList>() : nullptr;
    }
    return m_moveablePersister.Get();
}

void ObjectProgressSaver::SetPartsData(ObjectData& record, Node* node) const {
    // The record is made from the first child, and a node without children gets none. GetChildData
    // puts this same shared record in the child list for the parts node, so a change made through
    // either place shows in both.
    record.m_partsData =
        node->childCount() > 0 ? std::make_shared<ObjectChildData>(node->GetChild(0), "", "") : nullptr;
}

namespace {

// Puts `name` in front of the parent paths of out[from..]: they were paths below the node named so.
void PrefixParents(std::vector<std::shared_ptr<ObjectChildData>>& out, size_t from, const std::string& name) {
    // With the name "Shelf", an empty parent becomes "Shelf" and "Top" becomes "Shelf/Top". The
    // empty case is separate so that no path ends in a slash.
    for (size_t i = from; i < out.size(); ++i) {
        std::string& parent = out[i]->m_parent;
        if (parent.empty()) {
            parent = name;
            continue;
        }
        std::string joined;
        joined.reserve(name.size() + 1 + parent.size());
        joined.append(name).append(1, '/').append(parent);
        parent = std::move(joined);
    }
}

}  // namespace

// Appends a node before the nodes below it and builds parent paths on the way back up. For
// Shelf/Top/Cup, Cup starts with an empty parent, gets "Top" when the call for Top's children
// returns, and "Shelf/Top" when the one for Shelf's children does. Names directly below the
// starting root keep an empty parent.
void ObjectProgressSaver::GetChildData(Node* mainRoot, Node* root, ZovObject* rootOwner, ObjectData* ownerData,
                                       bool isEditor, std::vector<std::shared_ptr<ObjectChildData>>& out) {
    for (const platform::Ref<Node>& ref : root->children()) {
        Node* child = ref.Get();
        // Skips the whole branch here, though movable objects inside it are still found by
        // ObjectsBelow and get their own records.
        if (!child || child->CompareTag("Unsaveable")) continue;
        auto* object = child->GetComponent<ZovObject>();
        if (CheckObjectIsPartOfCharacter(child, child->GetComponent<IPlayCharacter>() != nullptr, object, isEditor))
            continue;
        if (object && Moveable(object)) continue;
        if (!SaveableName(child)) continue;
        // Components are registered with the nearest play object, so a plain node passes on the
        // owner it was given.
        ZovObject* childOwner = object ? object : rootOwner;

        if (auto* unbuilt = child->GetComponent<UnbuiltRecord>(); unbuilt && unbuilt->m_record) {
            // Written back as read; its parent path is rebuilt below like every other's.
            auto record = std::make_shared<ObjectChildData>(*unbuilt->m_record);
            // PrefixParents adds to what is there: a record read with the parent "Shelf" would
            // otherwise end up as "Shelf/Shelf". Clearing the copy leaves the kept record
            // unchanged for later saves.
            record->m_parent.clear();
            out.push_back(std::move(record));
            const size_t below = out.size();
            GetChildData(mainRoot, child, childOwner, ownerData, isEditor, out);
            PrefixParents(out, below, child->name());
            continue;
        }
        std::shared_ptr<ObjectChildData> record;
        if (child->name() == Constants::SceneNodeParts && ownerData && ownerData->m_partsData)
            record = ownerData->m_partsData;
        else
            record = std::make_shared<ObjectChildData>(child, "", object ? GetTemplatePath(object, isEditor) : "");
        // The components on a nested play object's own node still get the enclosing owner's
        // record; only those on nodes below it get `nestedOwner`.
        record->m_saveableComponent = GetComponentDatas(child, childOwner, isEditor, ownerData);
        out.push_back(record);

        std::string name = child->name();
        ObjectData* descentOwner = ownerData;
        std::unique_ptr<ObjectData> nestedOwner;
        if (object) {
            // Nested play objects get the scene id prefix only inside a movable object; those
            // reached from the gameplay group keep their plain names. The changed `name` also goes
            // into the paths of the nodes below, so they still match this record.
            if (isEditor && mainRoot != m_gameplayGroup.Get()) {
                name = SceneId() + name;
                record->m_objectName = name;
            }
            record->m_originalScene = ownerData ? ownerData->m_originalScene : std::string();
            // Serves as the owner record during this descent and is then dropped. It is never
            // added to `out`, so what a save hook writes into it is not saved through it.
            nestedOwner = std::make_unique<ObjectData>(child, "", "");
            descentOwner = nestedOwner.get();
        }
        // Taken after the node's own record was appended, so that a node does not become part of
        // its own parent path.
        const size_t below = out.size();
        GetChildData(mainRoot, child, childOwner, descentOwner, isEditor, out);
        PrefixParents(out, below, name);
    }
}

// Finds the components that `owner` has registered for this node and records the id and active
// flag of each. Only saveable ones add their own text. A node without an owner or a registered
// entry gives an empty list.
std::vector<ComponentData> ObjectProgressSaver::GetComponentDatas(Node* node, ZovObject* owner, bool isEditorSave,
                                                                  ObjectData* ownerData) {
    std::vector<ComponentData> out;
    if (!owner) return out;
    const auto& active = owner->ComponentSystem().ActiveComps();
    // Ids are never reused, so an entry of a node that is gone cannot match a live one.
    const uint64_t key = node->GetInstanceID();
    auto entry = std::find_if(active.begin(), active.end(), [&](const auto& e) { return e.node.id() == key; });
    if (entry == active.end()) return out;
    ZovGamePersister* persister = m_gamePersister.Get();
    IDataSerializer* serializer = persister ? persister->Serializer() : nullptr;
    out.reserve(entry->components.size());
    for (const platform::Ref<IActiveComponent>& ref : entry->components) {
        IActiveComponent* component = ref.Get();
        if (!component) continue;
        ComponentData data;
        data.m_componentID = component->ComponentId();
        data.m_active = component->IsActive() ? 1 : 0;
        if (IComponentSaveable* saveable = SaveableOf(component))
            data.m_jsonStringData = saveable->ComponentSave(serializer, ownerData, isEditorSave);
        out.push_back(std::move(data));
    }
    return out;
}

std::string ObjectProgressSaver::GetParentPath(ZovObject* object) {
    Node* parent = object && object->node() ? object->node()->parent() : nullptr;
    if (!parent) return {};
    const WalkScope walk(*this);
    // The nearest movable play object at the parent or above it.
    ZovObject* moveable = ObjectAtOrAbove(parent);
    while (moveable && !Moveable(moveable)) moveable = ObjectAtOrAbove(moveable->node()->parent());
    // Matches the names that records get in an editor save, where play objects inside a movable
    // object carry the scene id.
    auto named = [this](Node* n) {
        if (m_isEditorSave && n->GetComponent<ZovObject>()) return SceneId() + n->name();
        return n->name();
    };
    Node* group = m_gameplayGroup.Get();
    if (!moveable) {
        // An object outside the group gets the same empty path as one directly under it.
        if (!group || (parent != group && !parent->IsChildOf(group))) return {};
        std::string result;
        // Builds the path from the inside out: for Shelf/Top the result is first "Top/", then
        // "Shelf/Top/". Plain names are used here, as GetChildData does for nodes reached from the
        // group.
        for (Node* p = parent; p && p != group; p = p->parent()) result = p->name() + "/" + result;
        return result;
    }
    std::string result = named(parent);
    // Ends once the movable object's own name is in front: "Inside", then "Parts/Inside", then
    // "Basket/Parts/Inside". If the parent is the movable object, the loop does not run and the
    // path is just "Basket".
    for (Node* p = parent; p && p != moveable->node();) {
        p = p->parent();
        if (p) result = named(p) + "/" + result;
    }
    return result;
}

std::string ObjectProgressSaver::GetTemplatePath(ZovObject* object, bool isEditor) {
    if (!object) return {};
    // An editor save reads the component from the node; otherwise it comes from the object's
    // component system. No component gives an empty path.
    const TemplatePath* path =
        isEditor ? object->GetComponent<TemplatePath>() : object->ComponentSystem().GetComponent<TemplatePath>();
    return path ? path->m_path : std::string();
}

std::vector<std::shared_ptr<ObjectData>> ObjectProgressSaver::GetObjectHeldData(ZovObject* object, bool isEditorSave) {
    std::vector<std::shared_ptr<ObjectData>> out;
    if (!object || !object->node()) return out;
    const WalkScope walk(*this);
    Node* node = object->node();
    auto record = std::make_shared<ObjectData>(node, "", GetTemplatePath(object, false));
    SetPartsData(*record, node);
    // Copied without NoteHome, so recording a held object does not change the moved-objects list
    // for that object.
    record->m_originalScene = object->OriginalScene;
    ZovObject* owner = node->GetComponentInParent<ZovObject>(true);
    record->m_saveableComponent = GetComponentDatas(node, owner, isEditorSave, record.get());
    GetChildData(node, node, owner, record.get(), false, record->m_childData);
    out.push_back(record);
    std::vector<ZovObject*> inner = ObjectsBelow(node);
    std::erase_if(inner, [&](const ZovObject* o) { return !Moveable(o); });
    for (auto& r : GenerateObjectDataFromList(inner, isEditorSave)) out.push_back(std::move(r));
    return out;
}
