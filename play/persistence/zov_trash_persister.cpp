/*
 * Brings thrown-away objects back into the location being built and keeps the list of what was
 * thrown away. LoadTrash needs the serializer from Init and the scene links from
 * SetGameController: it reads the list, looks up entries with no related items in the location's
 * default layout and passes each record to SetTrashedObjectToWorld. An entry leaves the list once
 * its object has been created, while a failed attempt leaves it there. Save writes a merged copy
 * of the list and the trashed pool. Names are the key throughout, compared as exact strings.
 */
#include "play/persistence/zov_trash_persister.h"

#include <algorithm>

#include "framework/engine/i_scene_starter.h"
#include "framework/engine/ruvo_engine.h"
#include "framework/persistence/game_persisters.h"
#include "framework/persistence/i_data_serializer.h"
#include "platform/core/file_system.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/data/component_registry.h"
#include "platform/data/instantiate.h"
#include "platform/resources/resources.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/content/constants.h"
#include "play/persistence/object_progress_saver.h"
#include "play/persistence/zov_moveable_object_persister.h"
#include "play/persistence/zov_scene_object_creator.h"

using platform::FileSystem;
using platform::Log;
using platform::Node;

QLLBY_REGISTER_COMPONENT(ZovTrashPersister);

namespace {
// The object and every play object below it, inactive included, in hierarchy order.
std::vector<ZovObject*> WithObjectsBelow(ZovObject* object) {
    // Null gives an empty vector, so the add and remove loops need no check of their own.
    return object ? object->node()->GetComponentsInChildren<ZovObject>(true) : std::vector<ZovObject*>{};
}
}  // namespace

std::string ZovTrashPersister::GetPath() { return FileSystem::Join(FileSystem::PersistentDataPath(), kFileName); }

// The pointer is kept, not owned. Until it is set, LoadTrashList leaves the list empty and
// FlushSaveData writes nothing.
void ZovTrashPersister::Init(IDataSerializer* serializer) {
    m_serializer = serializer;
    Log::Info("Initialize Trash Persister");
}

// A null result is accepted here; Save then skips its edit of the moved-objects list.
void ZovTrashPersister::StartPersister(GamePersisters* persisters) {
    m_moveableObjectPersister = persisters ? persisters->GetPersister<ZovMoveableObjectPersister>() : nullptr;
}

void ZovTrashPersister::SetGameController(ZovGameController* controller) {
    m_gameController = controller;
    // The controller's creator may be of another type, in which case the cast gives null.
    // SetTrashedObjectToWorld then returns false and the entries stay listed.
    m_sceneObjectCreator =
        controller ? dynamic_cast<ZovSceneObjectCreator*>(controller->m_sceneObjectCreator.Get()) : nullptr;
    Log::Info("Set GameController ", controller ? controller->node()->name() : std::string("none"));
    ISceneStarter* starter = controller ? controller->SceneStarter() : nullptr;
    RuvoEngine* engine = starter ? starter->Engine() : nullptr;
    // Rebuilt with every controller, so the template source follows the engine of the current
    // scene; without a starter it gets a null engine.
    m_templates = LocationTemplates(engine);
}

bool ZovTrashPersister::HasEntry(const std::string& name) const {
    return std::any_of(m_pastTrash.begin(), m_pastTrash.end(),
                       [&](const TrashItemData& e) { return e.m_itemName == name; });
}

// Drops the name from every entry, repeats included. An entry listing "a" and "b" becomes free to
// return after both names have been passed here.
void ZovTrashPersister::DeleteRelatedItems(const std::string& name) {
    for (TrashItemData& e : m_pastTrash) std::erase(e.m_relatedItem, name);
}

void ZovTrashPersister::LoadTrashList() {
    // Cleared before anything can fail, so a missing serializer or file gives an empty list, not
    // the entries of an earlier load.
    m_pastTrash.clear();
    if (!m_serializer) return;
    auto data = m_serializer->Load<ZovTrashPersisterData>(GetPath());
    if (!data) return;
    for (TrashItemData& item : data->m_items) {
        if (item.m_itemName.empty()) {
            Log::Warning(GetPath(), ": an entry without a name is skipped");
            continue;
        }
        m_pastTrash.push_back(std::move(item));
    }
}

std::optional<ZovGamePersisterData> ZovTrashPersister::LoadDefaultSceneData(const std::string& location,
                                                                            IDataSerializer* serializer) {
    // The location becomes part of a resource path, so its name is checked before the path is
    // built.
    if (location.empty() || !serializer || !FileSystem::IsSafeName(location)) return std::nullopt;
    auto text = platform::Resources::LoadText(std::string(Constants::ResourceSceneData) + location);
    if (!text) return std::nullopt;
    return serializer->LoadJsonText<ZovGamePersisterData>(*text);
}

void ZovTrashPersister::LoadTrash() {
    // Runs ahead of the scene checks, so the list is in memory even when there is no controller or
    // gameplay group to restore into.
    LoadTrashList();
    ZovGameController* game = m_gameController.Get();
    if (!game || m_pastTrash.empty()) return;
    auto defaults = LoadDefaultSceneData(game->GameSceneName, m_serializer);
    if (!defaults) return;
    Node* content = game->ObjectsRoot();
    Node* gameplayGroup = content ? content->Find("GameplayGroup") : nullptr;
    if (!gameplayGroup) return;
    // Movable objects already in the group, inactive ones too. The list serves both as possible
    // parents and as the check against duplicates, and it grows with each object restored.
    std::vector<Node*> known;
    for (ZovObject* o : gameplayGroup->GetComponentsInChildren<ZovObject>(true))
        if (ObjectProgressSaver::IsMoveable(o)) known.push_back(o->node());

    // The record is shared, so a candidate stays valid while entries are erased from m_pastTrash
    // in the restore loop; position is its index in the default layout.
    struct Candidate {
        std::shared_ptr<ObjectData> record;
        size_t position;
    };
    std::vector<Candidate> candidates;
    for (const TrashItemData& entry : m_pastTrash) {
        // Something it was turned into has not been thrown away yet, so this entry waits on the
        // list.
        if (!entry.m_relatedItem.empty()) continue;
        for (size_t i = 0; i < defaults->m_moveableObjects.size(); ++i) {
            // The first record with the name is taken. A name absent from this layout yields no
            // candidate, so its entry remains for another location.
            const auto& record = defaults->m_moveableObjects[i];
            if (!record || record->m_objectName != entry.m_itemName) continue;
            candidates.push_back({record, i});
            break;
        }
    }
    // Containers before what they hold: the order of the default layout.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.position < b.position; });
    // With a box at index 3 and its content at index 7, the box is created first and is in known
    // when the content looks for its parent, whichever was thrown away first.
    for (const Candidate& c : candidates) {
        // There already (a save older than the trash list, or a second entry of the name, just
        // brought back): a second copy would share its name and its save key.
        const bool present = std::any_of(known.begin(), known.end(),
                                         [&](Node* n) { return n && n->name() == c.record->m_objectName; });
        if (present) {
            Log::Warning("ZovTrashPersister: ", c.record->m_objectName, " is already in ", game->GameSceneName,
                         "; not brought back twice");
            continue;
        }
        // The entry is erased after success alone, so an object lacking a template or a ground is
        // not lost.
        if (!SetTrashedObjectToWorld(*c.record, known, gameplayGroup)) continue;
        auto at = std::find_if(m_pastTrash.begin(), m_pastTrash.end(),
                               [&](const TrashItemData& e) { return e.m_itemName == c.record->m_objectName; });
        if (at != m_pastTrash.end()) m_pastTrash.erase(at);
    }
}

bool ZovTrashPersister::SetTrashedObjectToWorld(const ObjectData& restored, std::vector<Node*>& parentCheck,
                                                Node* gameplayGroup) {
    ZovGameController* game = m_gameController.Get();
    ZovSceneObjectCreator* creator = m_sceneObjectCreator.Get();
    if (!game || !creator) return false;
    Node* parent = creator->FindParent(restored.m_parent, parentCheck, gameplayGroup);
    bool onGround = false;
    float x = 0, y = 0;
    if (!parent) {
        // Looked up on first need and reused for the later objects that have no parent.
        if (!m_surface) {
            m_surface = creator->GetSurface(gameplayGroup);
            m_surfaceCollider = m_surface ? m_surface->node()->GetComponent<platform::BoxCollider2D>() : nullptr;
        }
        platform::Component* ground = m_surface.Get();
        if (!ground) {
            Log::Warning("ZovTrashPersister: no parent and no ground for ", restored.m_objectName, "; kept on the list");
            return false;
        }
        parent = ground->node();
        onGround = true;
        // Picks a random spot along the ground box's top edge, in the ground's local space. For a
        // box 8 wide and 2 high, a random value of 0.75 gives x = 2 and y = 1.
        if (platform::BoxCollider2D* box = m_surfaceCollider.Get()) {
            x = (platform::Random::Value() - 0.5f) * box->size().x;
            y = box->size().y * 0.5f;
        }
    } else if (restored.m_position.size() >= 2) {
        x = static_cast<float>(restored.m_position[0]);
        y = static_cast<float>(restored.m_position[1]);
    }
    // A record without a home is taken to belong to the current location.
    const std::string& home = restored.m_originalScene.empty() ? game->GameSceneName : restored.m_originalScene;
    std::shared_ptr<platform::Template> tpl;
    // An explicit template path takes precedence. If it is refused or fails to load, the home
    // location is not tried instead.
    if (!restored.m_templatePath.empty()) {
        if (ZovSceneObjectCreator::SafeRelativePath(restored.m_templatePath))
            tpl = platform::Resources::Load<platform::Template>(std::string(Constants::ResourceTemplateObjects) +
                                                                restored.m_templatePath);
    } else if (FileSystem::IsSafeName(home) && FileSystem::IsSafeName(restored.m_objectName)) {
        // The home's pack only (its key as stored): a template it lacks keeps the entry listed.
        tpl = m_templates.UsesPacks() ? m_templates.FromPack(home, restored.m_objectName)
                                      : LocationTemplates::BuiltIn(home, restored.m_objectName);
    }
    if (!tpl) {
        Log::Warning("ZovTrashPersister: no template for ", restored.m_objectName, "; kept on the list");
        return false;
    }
    Node* node = platform::Instantiate(*tpl, parent);
    if (!node) return false;
    node->SetName(restored.m_objectName);
    // The home is copied back because AddTrashedObject and Save list only objects that have one.
    if (ZovObject* obj = node->GetComponent<ZovObject>()) {
        obj->OriginalScene = restored.m_originalScene;
        // Setup runs before m_bottom is read. The object is then shifted so that its bottom rests
        // on the edge: with y = 1 and a bottom at local y -0.5, y becomes 1.5.
        if (onGround) {
            obj->Setup();
            if (platform::BoxCollider2D* bottom = obj->m_bottom.Get()) y -= bottom->node()->localPosition().y;
        }
    }
    // Lets later candidates find this node as their parent and makes a second entry of the same
    // name count as present.
    if (std::find(parentCheck.begin(), parentCheck.end(), node) == parentCheck.end()) parentCheck.push_back(node);
    // The creator's mapping shares ownership of its records, so it gets a copy that outlives the
    // default layout loaded for this call.
    auto record = std::make_shared<ObjectData>(restored);
    creator->QueueTransformData(node, record);
    node->SetLocalPosition(platform::Vector3{x, y, 0});
    creator->LoadChildAsset(*record, node);
    return true;
}

void ZovTrashPersister::Save(IDataSerializer* serializer) {
    // The list in memory keeps its entries; the file gets them and the pool's new ones, and
    // related-list edits reach both.
    ZovTrashPersisterData data{m_pastTrash};
    // Edits both lists, since data was copied from m_pastTrash beforehand and would otherwise keep
    // the name.
    auto forget = [&](const std::string& name) {
        DeleteRelatedItems(name);
        for (TrashItemData& e : data.m_items) std::erase(e.m_relatedItem, name);
    };
    ZovGameController* game = m_gameController.Get();
    if (Node* pool = game ? game->m_trashedPool.Get() : nullptr) {
        std::vector<std::string> setAside;
        for (ZovObject* o : pool->GetComponentsInChildren<ZovObject>(true)) {
            const std::string& name = o->node()->name();
            // An object without a home gets no entry, but its name must still stop holding others
            // back. That waits until after the loop, so entries added later in the loop are
            // covered too.
            if (o->OriginalScene.empty()) {
                setAside.push_back(name);
                continue;
            }
            // Already listed, so its remaining related names are kept, not refilled from PuffInto.
            if (data.HasItem(name)) continue;
            forget(name);
            data.AddItem(TrashItemData{name, o->PuffInto});
        }
        for (const std::string& name : setAside) forget(name);
    }
    // A listed object must not also count as moved. This runs before the serializer check, so it
    // happens even when no file is written.
    if (ZovMoveableObjectPersister* moved = m_moveableObjectPersister.Get())
        for (const TrashItemData& e : data.m_items) moved->RemoveName(e.m_itemName);
    if (!serializer) {
        Log::Warning("ZovTrashPersister: no serializer, ", kFileName, " not written");
        return;
    }
    serializer->Save(data, GetPath());
}

void ZovTrashPersister::AddTrashedObject(ZovObject* object) {
    for (ZovObject* o : WithObjectsBelow(object)) {
        const std::string& name = o->node()->name();
        if (o->OriginalScene.empty() || HasEntry(name)) continue;
        // As the save does: a slice thrown away no longer holds back what it was cut from.
        DeleteRelatedItems(name);
        // PuffInto becomes the related list: the object is held back until those names have been
        // thrown away.
        m_pastTrash.push_back(TrashItemData{name, o->PuffInto});
    }
}

void ZovTrashPersister::RemoveTrashedObject(ZovObject* object) {
    for (ZovObject* o : WithObjectsBelow(object)) RemoveTrashedName(o->node()->name());
}

// Adds an entry with nothing to wait for and leaves other entries' related lists as they are.
void ZovTrashPersister::AddTrashedName(const std::string& name) {
    if (!name.empty() && !HasEntry(name)) m_pastTrash.push_back(TrashItemData{name, {}});
}

void ZovTrashPersister::RemoveTrashedName(const std::string& name) {
    auto at = std::find_if(m_pastTrash.begin(), m_pastTrash.end(),
                           [&](const TrashItemData& e) { return e.m_itemName == name; });
    if (at != m_pastTrash.end()) m_pastTrash.erase(at);
}

void ZovTrashPersister::FlushSaveData() {
    // Memory is emptied first, so the list is gone for this session even if the write fails; the
    // file is overwritten with an empty list.
    m_pastTrash.clear();
    if (!m_serializer) {
        Log::Warning("ZovTrashPersister: no serializer, ", kFileName, " not written");
        return;
    }
    if (!m_serializer->Save(ZovTrashPersisterData{}, GetPath()))
        Log::Error("ZovTrashPersister: ", GetPath(), " could not be written");
}
