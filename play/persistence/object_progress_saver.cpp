#include "play/persistence/object_progress_saver.h"

#include <algorithm>
#include <stdexcept>

#include "characters/zov_character.h"
#include "framework/persistence/game_persisters.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider_2d.h"
#include "play/engine/components/i_component_controller.h"
#include "play/engine/components/i_component_saveable.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_utils.h"
#include "play/persistence/constants.h"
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

ObjectProgressSaver::ObjectProgressSaver(ZovGamePersister* gamePersister) : m_gamePersister(gamePersister) {}

bool ObjectProgressSaver::IsMoveable(const ZovObject* object) {
    if (!object) return false;
    std::vector<ZovMoveCollider*> found;
    ZovUtils::GetComponentsInTransform(object, object->node(), found);
    return !found.empty();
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
        Log::Error("ObjectProgressSaver: ", e.what());
        return {};
    }
}

bool ObjectProgressSaver::GetSceneStructure(bool isEditorSave) {
    ZovGamePersister* persister = m_gamePersister.Get();
    Node* group = m_gameplayGroup.Get();
    if (!persister || !group || !persister->Data()) return false;
    ZovGamePersisterData& data = *persister->Data();
    m_isEditorSave = isEditorSave;

    auto main = std::make_shared<ObjectData>(group, "", "");
    main->m_saveableComponent = GetComponentDatas(group, isEditorSave, main.get());
    main->m_childData = GetChildData(group, group, main.get(), isEditorSave);
    data.m_mainData = main;

    std::vector<ZovObject*> moveable = ZovUtils::FindZovObjectsWithComponent<ZovMoveCollider>(ObjectsBelow(group));

    if (Node* mover = m_camMover.Get())
        if (auto* box = mover->GetComponent<platform::BoxCollider2D>()) data.m_tapSize = {box->size().x, box->size().y};

    std::vector<ZovObject*> excluded;
    for (ZovObject* o : moveable) {
        if (!CheckObjectIsPartOfCharacter(o->node(), isEditorSave) || Contains(excluded, o)) continue;
        excluded.push_back(o);
        if (o->GetComponent<ZovCharacter>()) continue;
        Log::Info("=>", o->name(), " is part of character");
        for (ZovObject* inner : ObjectsBelow(o->node())) {
            if (!Contains(moveable, inner) || Contains(excluded, inner)) continue;
            Log::Info("xxx=>", inner->name(), " is part also of character");
            excluded.push_back(inner);
        }
    }
    std::erase_if(moveable, [&](ZovObject* o) { return Contains(excluded, o); });

    for (auto& record : GenerateObjectDataFromList(moveable, isEditorSave)) data.m_moveableObjects.push_back(record);
    m_isEditorSave = false;
    return true;
}

bool ObjectProgressSaver::CheckObjectIsPartOfCharacter(Node* node, bool isEditor) const {
    if (!node) return false;
    if (node->GetComponent<ZovCharacter>()) return true;
    if (isEditor) return false;
    // An object stuck in a character's hand or on its body is saved with the character.
    auto* object = node->GetComponent<ZovObject>();
    ZovGamePersister* persister = m_gamePersister.Get();
    ZovGameController* game = persister ? persister->GameController() : nullptr;
    if (!object || !game) return false;
    auto* places = dynamic_cast<IPlaceHolder*>(game->GetController(ComponentControllerKind::Collision));
    ZovUnmoveColliderPart* place = places ? places->GetPlacePart(object) : nullptr;
    ZovUnmoveCollider* collider = place ? place->UnmoveCollider() : nullptr;
    ZovObject* holder = collider ? collider->Owner() : nullptr;
    if (!holder || !holder->ComponentSystem().GetComponent<ZovCharacter>()) return false;
    Log::Info("=>", node->name(), " Collide with ", place->node()->name());
    return true;
}

std::vector<std::shared_ptr<ObjectData>> ObjectProgressSaver::GenerateObjectDataFromList(
    const std::vector<ZovObject*>& objects, bool isEditorSave) {
    std::vector<std::shared_ptr<ObjectData>> out;
    for (ZovObject* object : objects) {
        Node* node = object->node();
        if (!SaveableName(node)) continue;
        auto record =
            std::make_shared<ObjectData>(node, GetParentPath(object), GetTemplatePath(object, m_isEditorSave));
        if (isEditorSave) record->m_objectName = SceneId() + record->m_objectName;
        SetPartsData(*record, node);
        record->m_saveableComponent = GetComponentDatas(node, isEditorSave, record.get());
        if (isEditorSave)
            record->m_originalScene = ZovGamePersister::m_sceneName;
        else
            NoteHome(object, *record);
        record->m_childData = GetChildData(node, node, record.get(), isEditorSave);
        out.push_back(record);
    }
    return out;
}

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
    record.m_partsData =
        node->childCount() > 0 ? std::make_shared<ObjectChildData>(node->GetChild(0), "", "") : nullptr;
}

std::vector<std::shared_ptr<ObjectChildData>> ObjectProgressSaver::GetChildData(Node* mainRoot, Node* root,
                                                                                ObjectData* ownerData, bool isEditor) {
    std::vector<std::shared_ptr<ObjectChildData>> out;
    for (const platform::Ref<Node>& ref : root->children()) {
        Node* child = ref.Get();
        if (!child || child->CompareTag("Unsaveable")) continue;
        if (CheckObjectIsPartOfCharacter(child, isEditor)) continue;
        auto* object = child->GetComponent<ZovObject>();
        if (object && IsMoveable(object)) continue;
        if (!SaveableName(child)) continue;

        std::shared_ptr<ObjectChildData> record;
        if (auto* unbuilt = child->GetComponent<UnbuiltRecord>(); unbuilt && unbuilt->m_record) {
            // Written back as read; its parent path is rebuilt below like every other's.
            record = std::make_shared<ObjectChildData>(*unbuilt->m_record);
            record->m_parent.clear();
            out.push_back(record);
            for (auto& below : GetChildData(mainRoot, child, ownerData, isEditor)) {
                below->m_parent = below->m_parent.empty() ? child->name() : child->name() + "/" + below->m_parent;
                out.push_back(std::move(below));
            }
            continue;
        }
        if (child->name() == Constants::SceneNodeParts && ownerData && ownerData->m_partsData)
            record = ownerData->m_partsData;
        else
            record = std::make_shared<ObjectChildData>(child, "", object ? GetTemplatePath(object, isEditor) : "");
        record->m_saveableComponent = GetComponentDatas(child, isEditor, ownerData);
        out.push_back(record);

        std::string name = child->name();
        ObjectData* descentOwner = ownerData;
        std::unique_ptr<ObjectData> nestedOwner;
        if (object) {
            if (isEditor && mainRoot != m_gameplayGroup.Get()) {
                name = SceneId() + name;
                record->m_objectName = name;
            }
            record->m_originalScene = ownerData ? ownerData->m_originalScene : std::string();
            nestedOwner = std::make_unique<ObjectData>(child, "", "");
            descentOwner = nestedOwner.get();
        }
        for (auto& below : GetChildData(mainRoot, child, descentOwner, isEditor)) {
            below->m_parent = below->m_parent.empty() ? name : name + "/" + below->m_parent;
            out.push_back(std::move(below));
        }
    }
    return out;
}

std::vector<ComponentData> ObjectProgressSaver::GetComponentDatas(Node* node, bool isEditorSave,
                                                                  ObjectData* ownerData) {
    std::vector<ComponentData> out;
    ZovObject* owner = node ? node->GetComponentInParent<ZovObject>(true) : nullptr;
    if (!owner) return out;
    const auto& active = owner->ComponentSystem().ActiveComps();
    const platform::Ref<Node> key(node);
    auto entry = std::find_if(active.begin(), active.end(), [&](const auto& e) { return e.node == key; });
    if (entry == active.end()) return out;
    ZovGamePersister* persister = m_gamePersister.Get();
    IDataSerializer* serializer = persister ? persister->Serializer() : nullptr;
    for (const platform::Ref<IActiveComponent>& ref : entry->components) {
        IActiveComponent* component = ref.Get();
        if (!component) continue;
        ComponentData data;
        data.m_componentID = component->ComponentId();
        data.m_active = component->IsActive() ? 1 : 0;
        if (auto* saveable = dynamic_cast<IComponentSaveable*>(component))
            data.m_jsonStringData = saveable->ComponentSave(serializer, ownerData, isEditorSave);
        out.push_back(std::move(data));
    }
    return out;
}

std::string ObjectProgressSaver::GetParentPath(ZovObject* object) {
    Node* parent = object && object->node() ? object->node()->parent() : nullptr;
    if (!parent) return {};
    // The nearest movable play object at the parent or above it.
    ZovObject* moveable = parent->GetComponentInParent<ZovObject>(true);
    while (moveable && !IsMoveable(moveable)) {
        Node* above = moveable->node()->parent();
        moveable = above ? above->GetComponentInParent<ZovObject>(true) : nullptr;
    }
    auto named = [this](Node* n) {
        if (m_isEditorSave && n->GetComponent<ZovObject>()) return SceneId() + n->name();
        return n->name();
    };
    Node* group = m_gameplayGroup.Get();
    if (!moveable) {
        if (!group || (parent != group && !parent->IsChildOf(group))) return {};
        std::string result;
        for (Node* p = parent; p && p != group; p = p->parent()) result = p->name() + "/" + result;
        return result;
    }
    std::string result = named(parent);
    for (Node* p = parent; p && p != moveable->node();) {
        p = p->parent();
        if (p) result = named(p) + "/" + result;
    }
    return result;
}

std::string ObjectProgressSaver::GetTemplatePath(ZovObject* object, bool isEditor) {
    if (!object) return {};
    const TemplatePath* path =
        isEditor ? object->GetComponent<TemplatePath>() : object->ComponentSystem().GetComponent<TemplatePath>();
    return path ? path->m_path : std::string();
}

std::vector<std::shared_ptr<ObjectData>> ObjectProgressSaver::GetObjectHeldData(ZovObject* object, bool isEditorSave) {
    std::vector<std::shared_ptr<ObjectData>> out;
    if (!object || !object->node()) return out;
    Node* node = object->node();
    auto record = std::make_shared<ObjectData>(node, "", GetTemplatePath(object, false));
    SetPartsData(*record, node);
    record->m_originalScene = object->OriginalScene;
    record->m_saveableComponent = GetComponentDatas(node, isEditorSave, record.get());
    record->m_childData = GetChildData(node, node, record.get(), false);
    out.push_back(record);
    const auto inner = ZovUtils::FindZovObjectsWithComponent<ZovMoveCollider>(ObjectsBelow(node));
    for (auto& r : GenerateObjectDataFromList(inner, isEditorSave)) out.push_back(r);
    return out;
}
