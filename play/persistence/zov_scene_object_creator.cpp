/*
 * Builds a location's node tree from saved records and templates, and pairs each queued record
 * with its node in a mapping. CreateObjects replaces the gameplay group, adds the movable props,
 * moves them under their parents and sets positions. Rotation, scale and component state follow in
 * separate calls that read the same mapping, and ComponentsLoad must be the last of them because
 * it discards it. A group or prop without a template is handed to the persister to be kept, while
 * a child without one becomes a plain node carrying its record.
 */
#include "play/persistence/zov_scene_object_creator.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "framework/engine/ruvo_engine.h"
#include "framework/ext/value/unicode_text.h"
#include "platform/core/file_system.h"
#include "platform/core/log.h"
#include "platform/data/component_registry.h"
#include "platform/data/instantiate.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/resources/resources.h"
#include "play/engine/components/i_component_saveable.h"
#include "play/engine/objects/zov_object.h"
#include "play/content/constants.h"
#include "play/persistence/unbuilt_record.h"
#include "play/persistence/zov_game_persister.h"
#include "play/physics/colliders/zov_surface.h"

using platform::Log;
using platform::Node;
using platform::Template;

QLLBY_REGISTER_COMPONENT(ZovSceneObjectCreator);

namespace {

// The next "/"-separated segment of path from pos; pos moves past it.
std::string_view NextSegment(std::string_view path, size_t& pos) {
    // With no further separator find gives npos, which min turns into the end of the path. The
    // caller must keep pos at or below the path's size, or substr throws.
    const size_t end = std::min(path.find('/', pos), path.size());
    std::string_view segment = path.substr(pos, end - pos);
    // After the last segment pos is size + 1, which ends the callers' loops. For "a/b" pos goes 0,
    // 2, 4.
    pos = end + 1;
    return segment;
}

}  // namespace

bool ZovSceneObjectCreator::SafeRelativePath(std::string_view path) {
    // The empty test comes first because front() on an empty view is undefined.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    if (path.size() >= 2 && path[1] == ':') return false;  // a drive prefix
    // The bound includes size itself, so a trailing slash still yields one last empty segment and
    // "props/" is refused.
    for (size_t pos = 0; pos <= path.size();) {
        std::string_view segment = NextSegment(path, pos);
        if (segment == ".." || segment == "." || segment.empty()) return false;
    }
    return true;
}

// Walks down one child per segment and gives null as soon as one is missing. Empty segments are
// skipped, so an empty path leads to root itself.
Node* ZovSceneObjectCreator::FindPath(Node* root, std::string_view path) {
    Node* at = root;
    for (size_t pos = 0; at && pos <= path.size();) {
        std::string_view segment = NextSegment(path, pos);
        if (!segment.empty()) at = at->FindChild(segment);
    }
    return at;
}

std::shared_ptr<Template> ZovSceneObjectCreator::SharedTemplate(const std::string& templatePath) const {
    // Checked before the folder prefix is added, since a ".." segment could otherwise climb out of
    // the template folder.
    if (!SafeRelativePath(templatePath)) {
        Log::Warning("ZovSceneObjectCreator: template path \"", templatePath, "\" is refused; the record is kept");
        return nullptr;
    }
    return platform::Resources::Load<Template>(std::string(Constants::ResourceTemplateObjects) + templatePath);
}

std::shared_ptr<Template> ZovSceneObjectCreator::LocationTemplate(const std::string& location,
                                                                  const std::string& name,
                                                                  bool groupOfThisLocation) const {
    if (!platform::FileSystem::IsSafeName(location) || !platform::FileSystem::IsSafeName(name)) {
        Log::Warning("ZovSceneObjectCreator: location \"", location, "\" or object \"", name,
                     "\" is not a plain name; the record is kept");
        return nullptr;
    }
    if (m_templates.UsesPacks()) {
        // The group and the navigation of the location being built take its lower-cased key;
        // a record's home is the key as stored.
        const std::string key = groupOfThisLocation ? UnicodeText::ToLowerAscii(location) : location;
        if (std::shared_ptr<Template> tpl = m_templates.FromPack(key, name)) return tpl;
        // A pack not held (or without this template) leaves the built-in one, when there is one.
        Log::Info("ZovSceneObjectCreator: no template \"", name, "\" in the content pack \"", key,
                  "\"; the built-in one is used");
    }
    // The built-in lookup gets the location as it was passed in, not the lower-cased pack key.
    return LocationTemplates::BuiltIn(location, name);
}

std::shared_ptr<Template> ZovSceneObjectCreator::TemplateOf(const ObjectCoreData& record) const {
    // The home is kept on the object and later names a folder, so a hostile one is refused even
    // when the template itself is shared.
    if (!record.m_originalScene.empty() && !platform::FileSystem::IsSafeName(record.m_originalScene)) {
        Log::Warning("ZovSceneObjectCreator: home \"", record.m_originalScene, "\" of \"", record.m_objectName,
                     "\" is not a plain name; the record is kept");
        return nullptr;
    }
    // A shared template path wins over the home. Without one, a record that names no home is
    // looked up in the location being built.
    if (!record.m_templatePath.empty()) return SharedTemplate(record.m_templatePath);
    return LocationTemplate(record.m_originalScene.empty() ? m_sceneName : record.m_originalScene, record.m_objectName);
}

// Picks the given mapping, else the main one, else a scratch list emptied on every call. Callers
// can therefore write without a null test, and once the main mapping is gone a pass without an
// argument walks nothing.
ZovSceneObjectCreator::DataMapping& ZovSceneObjectCreator::Mapping(DataMapping* mapping) {
    if (mapping) return *mapping;
    if (m_transDataMapping) return *m_transDataMapping;
    m_dropped.clear();
    return m_dropped;
}

void ZovSceneObjectCreator::CreateObjects(const std::string& sceneName, ILocationProgressPersister* persister,
                                          Node* gameContent, Node* gameplayGroup, Node* mainCamMover) {
    // The scene name and the templates must be set before the first lookup below, as the loading
    // methods read them from the members.
    m_sceneName = sceneName;
    RuvoEngine* engine = RuvoEngine::Instance();
    m_templates = LocationTemplates(engine);
    // Null for any other kind of persister; the code then takes the branch for a location without
    // data and loads no movable props.
    auto* game = dynamic_cast<ZovGamePersister*>(persister);
    m_gamePersister = game;
    if (gameplayGroup) platform::Object::DestroyImmediate(gameplayGroup);

    ZovGamePersisterData* data = game ? game->Data() : nullptr;
    // Declared out here because data may point to it until the end of the method.
    ZovGamePersisterData reset;
    if (data) {
        SetupCamMoverTapArea(mainCamMover, data->m_tapSize);
    } else {
        // Neither a save nor a built-in layout: the location's own group, when its folder has one,
        // without movable props (only a layout lists them); else an empty location. The authored
        // tap area is kept either way.
        reset.ResetData();
        // This lookup only tests that a template exists. LoadGameplayWorld repeats it with the
        // same name and flag, taken from the record made here.
        if (LocationTemplate(sceneName, std::string(Constants::GameplayGroup), true)) {
            Log::Warning("ZovSceneObjectCreator: ", sceneName,
                         " has no saved or built-in layout; it is built from its templates without movable props");
            reset.m_mainData = std::make_shared<ObjectData>();
            reset.m_mainData->m_objectName = std::string(Constants::GameplayGroup);
        } else {
            Log::Warning("ZovSceneObjectCreator: ", sceneName, " has no saved or built-in layout; it starts empty");
        }
        data = &reset;
    }

    // The result is gameContent itself when there is no group record or no template for it, and
    // the props then go directly under gameContent.
    Node* group = LoadGameplayWorld(data->m_mainData, gameContent, mainCamMover);
    if (game) game->ReInitGameplayGroupObj(group);

    std::vector<std::pair<Node*, std::string>> pending;
    // Parenting waits until every prop exists, because a record may name a parent that comes later
    // in the list. Positions come after it, since they are local to the final parent.
    const std::vector<Node*> created = LoadMoveableTemplates(group, pending);
    ParentLayout(pending, created, group);
    SetNameAndPositionLoadedObject();
    SetNavigationGroup(gameContent);
}

Node* ZovSceneObjectCreator::LoadGameplayWorld(const std::shared_ptr<ObjectData>& data, Node* parent,
                                               Node* mainCamMover) {
    if (!data) return parent;
    std::shared_ptr<Template> tpl = LocationTemplate(m_sceneName, data->m_objectName, true);
    if (!tpl) {
        Log::Warning("ZovSceneObjectCreator: no template for the gameplay group \"", data->m_objectName, "\" of ",
                     m_sceneName, "; its record is kept");
        if (ZovGamePersister* game = m_gamePersister.Get()) game->KeepUnbuiltMain(data);
        return parent;
    }
    Node* node = platform::Instantiate(*tpl, parent);
    node->SetName(std::string(Constants::GameplayGroup));
    QueueTransformData(node, data);
    LoadChildAsset(*data, node);
    // Puts the group directly after the camera mover among its siblings: a mover at index 2 gives
    // the group index 3.
    if (mainCamMover) node->SetSiblingIndex(mainCamMover->GetSiblingIndex() + 1);
    return node;
}

std::vector<Node*> ZovSceneObjectCreator::LoadMoveableTemplates(Node* group,
                                                                std::vector<std::pair<Node*, std::string>>& pending) {
    std::vector<Node*> created;
    ZovGamePersister* game = m_gamePersister.Get();
    if (!game || !group) return created;
    // A copy, because the restore may append to the live list while this loop runs. It also keeps
    // the records alive whose path strings serve as the string_view keys of byPath.
    const std::vector<std::shared_ptr<ObjectData>> records = game->GetMoveableObjs();
    // Props of one kind share a template: each path is looked up once. A miss is not kept, so
    // every record without its template is still told about.
    std::unordered_map<std::string_view, std::shared_ptr<Template>> byPath;
    auto templateOf = [&](const ObjectData& record) {
        // The cached route is open only to records whose home passes the check in TemplateOf. The
        // others go through TemplateOf, so a bad home is refused even when its template is already
        // cached.
        const bool sharedOnly = !record.m_templatePath.empty() &&
                                (record.m_originalScene.empty() || platform::FileSystem::IsSafeName(record.m_originalScene));
        if (!sharedOnly) return TemplateOf(record);
        if (auto found = byPath.find(record.m_templatePath); found != byPath.end()) return found->second;
        std::shared_ptr<Template> tpl = SharedTemplate(record.m_templatePath);
        if (tpl) byPath.emplace(record.m_templatePath, tpl);
        return tpl;
    };
    for (const std::shared_ptr<ObjectData>& record : records) {
        std::shared_ptr<Template> tpl = templateOf(*record);
        if (!tpl) {
            Log::Warning("ZovSceneObjectCreator: no template for \"", record->m_objectName, "\" (",
                         record->m_templatePath.empty() ? "location template" : record->m_templatePath,
                         "); its record is kept for the next save");
            game->KeepUnbuilt(record);
            continue;
        }
        Node* node = platform::Instantiate(*tpl, group);
        if (auto* object = node->GetComponent<ZovObject>()) object->OriginalScene = record->m_originalScene;
        QueueTransformData(node, record);
        LoadChildAsset(*record, node);
        created.push_back(node);
        if (!record->m_parent.empty()) pending.emplace_back(node, record->m_parent);
    }
    return created;
}

// A prop whose parent cannot be found stays under the group, where it was instantiated.
void ZovSceneObjectCreator::ParentLayout(const std::vector<std::pair<Node*, std::string>>& pending,
                                         const std::vector<Node*>& created, Node* group) {
    for (const auto& [node, path] : pending)
        if (Node* parent = FindParent(path, created, group)) node->SetParent(parent, false);
}

// Tries the whole path below the group first. Failing that, it finds the first segment on its own
// and follows the rest from there. For "table/drawer" with a table but no drawer, the table is
// returned.
Node* ZovSceneObjectCreator::FindParent(const std::string& parentPath, const std::vector<Node*>& parentCheck,
                                        Node* defaultParent) const {
    if (!defaultParent) return nullptr;
    if (Node* whole = FindPath(defaultParent, parentPath); whole && whole != defaultParent) return whole;
    size_t pos = 0;
    const std::string_view rootName = NextSegment(parentPath, pos);
    Node* root = defaultParent->FindChild(rootName);
    // An earlier step of ParentLayout may have moved the wanted prop out of the group's direct
    // children, so the created props are searched by name too. With duplicate names the first one
    // created wins.
    if (!root)
        for (Node* n : parentCheck)
            if (n && n->name() == rootName) {
                root = n;
                break;
            }
    if (!root) return nullptr;
    // For a path of one segment pos is already past the end, where substr would throw. The empty
    // rest makes FindPath return root.
    const std::string_view rest =
        pos < parentPath.size() ? std::string_view(parentPath).substr(pos) : std::string_view();
    Node* below = FindPath(root, rest);
    return below ? below : root;
}

// Only the name is set at once. Position, rotation and scale wait in the mapping until their
// passes run. A home that differs from the current location is logged and changes nothing else.
void ZovSceneObjectCreator::QueueTransformData(Node* node, std::shared_ptr<ObjectCoreData> record,
                                               DataMapping* mapping) {
    if (!node || !record) return;
    node->SetName(record->m_objectName);
    const std::string& current = ZovGamePersister::m_sceneName;
    if (!record->m_originalScene.empty() &&
        UnicodeText::ToLowerAscii(record->m_originalScene) != UnicodeText::ToLowerAscii(current))
        Log::Info("Scene Check: ", record->m_objectName, " original scene is ", record->m_originalScene,
                  " different with current scene ", current);
    AddToMapping(Mapping(mapping), std::move(record), node);
}

// Records are told apart by address, and the first node paired with a record stays. The main
// mapping is checked through its index, any other by a linear search.
void ZovSceneObjectCreator::AddToMapping(DataMapping& target, std::shared_ptr<ObjectCoreData> record, Node* node) {
    if (m_transDataMapping && &target == &*m_transDataMapping) {
        // The current size is the position the new entry is about to get, so entries may only ever
        // be appended. The raw pointer key stays valid because the mapping shares ownership of the
        // record.
        if (!m_mainIndex.emplace(record.get(), target.size()).second) return;
    } else if (std::any_of(target.begin(), target.end(), [&](const auto& p) { return p.first == record; })) {
        return;
    }
    target.emplace_back(std::move(record), node);
}

// Null can mean that there is no main mapping, that the record is not in it, or that its node
// reference yields nothing.
Node* ZovSceneObjectCreator::MainNodeOf(const ObjectCoreData* record) const {
    if (!m_transDataMapping) return nullptr;
    auto it = m_mainIndex.find(record);
    return it == m_mainIndex.end() ? nullptr : (*m_transDataMapping)[it->second].second.Get();
}

void ZovSceneObjectCreator::LoadChildAsset(const ObjectData& record, Node* root, DataMapping* mapping) {
    if (!root) return;
    // List order matters: a child created here can be found as the parent of a later record, while
    // a record listed before its parent ends up under root.
    for (const std::shared_ptr<ObjectChildData>& child : record.m_childData) {
        const std::string path =
            child->m_parent.empty() ? child->m_objectName : child->m_parent + "/" + child->m_objectName;
        // A name containing a slash would be read as several path segments, so it is treated as
        // not found. Parent "body" and name "hat" give "body/hat".
        Node* node = child->m_objectName.find('/') == std::string::npos ? FindPath(root, path) : nullptr;
        // An empty path leads back to root, which must not be renamed or paired with a child's
        // record.
        if (!node || node == root) {
            Node* parent = FindPath(root, child->m_parent);
            if (!parent) parent = root;
            std::shared_ptr<Template> tpl =
                child->m_templatePath.empty() ? nullptr : SharedTemplate(child->m_templatePath);
            if (tpl) {
                node = platform::Instantiate(*tpl, parent);
            } else {
                // The plain node keeps the child's place in the tree and holds the record itself,
                // so its saved data is not lost with the template.
                node = Node::Create(child->m_objectName, parent);
                node->AddComponent<UnbuiltRecord>()->m_record = child;
            }
        }
        QueueTransformData(node, child, mapping);
    }
}

void ZovSceneObjectCreator::SetNameAndPositionLoadedObject(DataMapping* mapping) {
    for (const auto& [record, ref] : Mapping(mapping))
        if (Node* node = ref.Get())
            node->SetLocalPosition(
                {static_cast<float>(record->PositionX()), static_cast<float>(record->PositionY()), 0});
}

void ZovSceneObjectCreator::SetScaleAndRotationLoadedObject() { SetScaleAndRotationLoadedObject(nullptr); }

// Without an argument this must run between CreateObjects and ComponentsLoad; after the latter the
// main mapping is gone and nothing is changed.
void ZovSceneObjectCreator::SetScaleAndRotationLoadedObject(DataMapping* mapping) {
    for (const auto& [record, ref] : Mapping(mapping))
        if (Node* node = ref.Get()) {
            node->SetLocalRotationZ(record->m_rotation);
            node->SetLocalScale({static_cast<float>(record->ScaleX()), static_cast<float>(record->ScaleY()), 1});
        }
}

// A record already in the main mapping keeps its first node. Once ComponentsLoad has dropped the
// main mapping, the call does nothing.
void ZovSceneObjectCreator::AddDataMappingToMainDataMapping(const DataMapping& mapping) {
    if (!m_transDataMapping) return;
    for (const auto& [record, node] : mapping)
        if (m_mainIndex.emplace(record.get(), m_transDataMapping->size()).second)
            m_transDataMapping->emplace_back(record, node);
}

void ZovSceneObjectCreator::AddMoveableData(std::shared_ptr<ObjectData> record) {
    ZovGamePersister* game = m_gamePersister.Get();
    if (!game || !record) return;
    auto& list = game->GetMoveableObjs();
    // Compares pointers, not contents, so two separate records with equal values are both kept.
    if (std::find(list.begin(), list.end(), record) == list.end()) list.push_back(std::move(record));
}

void ZovSceneObjectCreator::SetupCamMoverTapArea(Node* camMover, const Vector2Data& size) {
    if (!camMover) return;
    if (auto* box = camMover->GetComponent<platform::BoxCollider2D>()) box->SetSize({size.x, size.y});
}

// Picks, among the parts marked as bottom border and not as water, the one whose x is closest to
// 0. Parts at -3 and 1.5 give the one at 1.5, and on a tie the first found stays.
ZovSurfacePart* ZovSceneObjectCreator::GetSurface(Node* gameplayGroup) {
    if (!gameplayGroup) return nullptr;
    ZovSurfacePart* ground = nullptr;
    float nearest = 0;
    for (ZovSurface* surface : gameplayGroup->GetComponentsInChildren<ZovSurface>(false)) {
        for (const UnmoveCollideableData& data : surface->m_unmoveCollideableData) {
            if (!data.m_isBottomScreenBorder || data.m_isWaterSurface) continue;
            auto* part = dynamic_cast<ZovSurfacePart*>(data.m_unmoveColliderPart.Get());
            if (!part) continue;
            const float x = std::abs(part->node()->position().x);
            // The test for ground comes first because nearest means nothing until a part has been
            // taken.
            if (!ground || x < nearest) {
                ground = part;
                nearest = x;
            }
        }
    }
    return ground;
}

// Hands the saved component state to the built objects, going through the persister's records and
// using the mapping only to find each node. Of the gameplay group, just the child records are
// applied, not the group's own.
void ZovSceneObjectCreator::ComponentsLoad() {
    if (!m_transDataMapping) return;
    auto nodeOf = [this](const ObjectCoreData* record) { return MainNodeOf(record); };
    // A child node need not be a ZovObject itself, so the nearest one at or above it supplies the
    // component list.
    auto applyAtOrAbove = [&](const ObjectCoreData& record) {
        Node* node = nodeOf(&record);
        if (!node) return;
        if (ZovObject* owner = node->GetComponentInParent<ZovObject>(true)) ApplyComponentData(owner, node, record);
    };
    ZovGamePersister* game = m_gamePersister.Get();
    if (game) {
        if (std::shared_ptr<ObjectData> main = game->GetGameplayGroup())
            for (const auto& child : main->m_childData) applyAtOrAbove(*child);
        // A copy again, since loading a component runs code that could change the live list.
        const std::vector<std::shared_ptr<ObjectData>> records = game->GetMoveableObjs();
        for (const auto& record : records) {
            Node* node = nodeOf(record.get());
            if (!node) continue;
            // Looks on the prop's own node only, so that a prop without a ZovObject does not pass
            // its state to an object it hangs under.
            if (ZovObject* owner = node->GetComponent<ZovObject>()) ApplyComponentData(owner, node, *record);
            for (const auto& child : record->m_childData) applyAtOrAbove(*child);
        }
    }
    // The index holds positions in the mapping and raw record addresses, so both are cleared
    // together. A second call then returns at the first check.
    m_transDataMapping.reset();
    m_mainIndex.clear();
}

void ZovSceneObjectCreator::ApplyComponentData(ZovObject* owner, Node* node, const ObjectCoreData& record) const {
    const auto& active = owner->ComponentSystem().ActiveComps();
    const platform::Ref<Node> key(node);
    auto entry = std::find_if(active.begin(), active.end(), [&](const auto& e) { return e.node == key; });
    // A node that the owner's component system does not list gets no state.
    if (entry == active.end()) return;
    // The n-th component of an id takes the n-th record of that id, so two of one class on a
    // node each get their own state back.
    const auto& comps = entry->components;
    for (size_t i = 0; i < comps.size(); ++i) {
        IActiveComponent* component = comps[i].Get();
        if (!component) continue;
        const std::string& id = component->ComponentId();
        int skip = 0;
        // Counts the earlier components with the same id, whether or not they can be saved. Null
        // references are left out.
        for (size_t k = 0; k < i; ++k)
            if (IActiveComponent* before = comps[k].Get(); before && before->ComponentId() == id) ++skip;
        // The skip counter drops only on a matching id, because && stops before it otherwise. For
        // the second of two equal ids it starts at 1: the first record lowers it to 0 and the
        // second is taken. It is captured by reference, so copies of the predicate share it.
        auto match = std::find_if(record.m_saveableComponent.begin(), record.m_saveableComponent.end(),
                                  [&](const ComponentData& d) { return d.m_componentID == id && skip-- == 0; });
        // With fewer records than components, the remaining ones keep the state they already have.
        if (match == record.m_saveableComponent.end()) continue;
        if (IComponentSaveable* saveable = component->SaveableFace()) saveable->ComponentLoad(*match);
    }
}

void ZovSceneObjectCreator::SetNavigationGroup(Node* gameContent) {
    if (!gameContent) return;
    std::shared_ptr<Template> tpl = LocationTemplate(m_sceneName, std::string(Constants::NavigationGroup), true);
    // Without a template the authored navigation group stays in place.
    if (!tpl) return;
    Node* authored = gameContent->FindChild(Constants::NavigationGroup);
    // Stays -1 when no group was authored; the new one then keeps the place Instantiate gave it
    // and sits at the origin.
    int sibling = -1;
    platform::Vector3 at{};
    if (authored) {
        // Index and position are read before the node is destroyed, so that the replacement can
        // take over both. Only x and y carry over; z becomes 0.
        sibling = authored->GetSiblingIndex();
        at = authored->localPosition();
        platform::Object::DestroyImmediate(authored);
    }
    Node* node = platform::Instantiate(*tpl, gameContent);
    node->SetName(std::string(Constants::NavigationGroup));
    node->SetLocalPosition({at.x, at.y, 0});
    if (sibling >= 0) node->SetSiblingIndex(sibling);
}
