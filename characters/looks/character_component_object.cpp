/*
 * Fills one slot of a character with play objects cloned from templates, and turns them into
 * records and back. InitComponentObject comes first: it finds the persisters, the template source
 * and the slot. A change event empties the slot and clones one new object. SetComponentData
 * restores saved entries instead: RestoreObjects clones the nodes of an entry, then ParentLayout
 * hangs them below each other. GetComponentData adds the entries that could not be restored to its
 * result, so a save does not drop them. On a UI view, parts other than bag, glass and hat carry
 * their saved entries as plain records.
 */
#include "characters/looks/character_component_object.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "characters/looks/character_event_number.h"
#include "characters/looks/i_held_object_saver.h"
#include "play/persistence/i_moved_objects_list.h"
#include "play/persistence/i_object_trash_list.h"
#include "characters/view/zov_character_view.h"
#include "characters/zov_character.h"
#include "framework/engine/i_scene_starter.h"
#include "framework/engine/ruvo_engine.h"
#include "framework/persistence/game_persisters.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/data/instantiate.h"
#include "platform/data/template.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/objects/zov_object.h"
#include "play/persistence/zov_persister.h"

using namespace platform;

// A cloned node with the record it came from, kept together because ParentLayout needs the
// record's parent path once the whole entry has been cloned.
struct CharacterComponentObject::Created {
    Json record;
    Ref<Node> node;
};

QLLBY_REGISTER_COMPONENT(CharacterComponentObject);

namespace {
constexpr const char* kObjectTemplates = "Templates/Objects/";
constexpr const char* kLocationTemplates = "Templates/ClonedSceneNodes/";

// A name that becomes one segment of a resource path.
bool IsPlainName(const std::string& s) {
    // An empty string passes, so callers have to deal with that case themselves. "a/b" and "a..b"
    // are both refused.
    return s.find('/') == std::string::npos && s.find('\\') == std::string::npos && s.find("..") == std::string::npos;
}

// Slashes are allowed inside the path but not at its start: "Hats/cap" passes, "/cap" and "../cap"
// do not. Empty passes too and means that the record names no template of its own.
bool IsTemplatePath(const std::string& s) { return s.find("..") == std::string::npos && (s.empty() || s[0] != '/'); }

void SetLayerDeep(Node* n, int layer) {
    n->SetLayer(layer);
    for (auto& c : n->children())
        if (Node* child = c.Get()) SetLayerDeep(child, layer);
}

// Play objects held by the slot: its direct children that carry one and are not going away.
std::vector<ZovObject*> HeldObjects(Node* slot) {
    std::vector<ZovObject*> out;
    if (!slot) return out;
    // A child can still be listed after its destruction was requested. Without the check, an
    // object that has just been replaced would be saved or put in the trash again.
    for (auto& c : slot->children())
        if (Node* child = c.Get(); child && !child->IsDestroyRequested())
            if (ZovObject* o = child->GetComponent<ZovObject>()) out.push_back(o);
    return out;
}
}  // namespace

void CharacterComponentObject::Describe(Fields& f) {
    QLLBY_FIELDS(f, m_saveId, m_loadFolderPath, m_loadFilePrefix, m_clonePlace, m_changeComponentEvent,
                 m_removeComponentEvent, m_maskClonedObject);
}

void CharacterComponentObject::InitComponentObject(ISceneStarter* sceneStarter, ZovCharacterView* view) {
    RuvoEngine* engine = sceneStarter ? sceneStarter->Engine() : nullptr;
    GamePersisters* registry = engine ? engine->GetSystem<GamePersisters>() : nullptr;
    // Without an engine or a registry these stay null, and each later use checks for that.
    m_movedObjectPersister = registry ? registry->GetPersister<IMovedObjectsList>() : nullptr;
    m_trashPersister = registry ? registry->GetPersister<IObjectTrashList>() : nullptr;
    m_zovPersister = registry ? registry->GetPersister<ZovPersister>() : nullptr;
    m_templates = LocationTemplates(engine);
    m_characterView = view;
    m_objectSaver = view ? view->GetObjectProgressSaver() : nullptr;
    thisLayer = node() ? node()->layer() : 0;
    // With no slot set in the scene data, objects are cloned directly below this component's own
    // node.
    if (!m_clonePlace) m_clonePlace = node();
}

// InitComponentObject also sets the saver, from the view, so a saver given here before that call
// is overwritten.
void CharacterComponentObject::SetObjectSaver(IHeldObjectSaver* saver) { m_objectSaver = saver; }
void CharacterComponentObject::SetObjectCreator(IHeldObjectCreator* creator) { m_objectCreator = creator; }

bool CharacterComponentObject::IsForUI() const {
    const ZovCharacterView* view = m_characterView.Get();
    return view && view->m_isForUI;
}

std::string CharacterComponentObject::CurrentLocation() const {
    const ZovCharacterView* view = m_characterView.Get();
    return view ? view->CurrentLocation() : std::string();
}

void CharacterComponentObject::OnEventReceive(const BaseSenderEv& ev, EventScope scope) {
    for (const BaseReceiverEv& r : m_changeComponentEvent) {
        if (!r.Matches(ev, scope, false)) continue;
        if (auto type = CharacterEventNumber::Parse(ev, r, "CharacterComponentObject " + m_saveId)) ChangeType(*type);
    }
    for (const BaseReceiverEv& r : m_removeComponentEvent)
        if (r.Matches(ev, scope, false)) DestroyAllChild(false);
}

void CharacterComponentObject::ChangeType(int type) {
    // The slot is emptied before the template is looked up, so a type without a template leaves it
    // empty.
    DestroyAllChild(false);
    // Folder "Hats", prefix "hat_" and type 3 give "Templates/Objects/Hats/hat_3". The slash is
    // added only when the folder lacks one, and an empty folder gets none.
    std::string folder = m_loadFolderPath;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    // Without the persister the name is the save id and the number, such as "hat3", and so it is
    // the same each time that type is chosen.
    const std::string name = m_zovPersister ? m_zovPersister->GenerateName() : m_saveId + std::to_string(type);
    if (Node* created = CloneTemplate(kObjectTemplates + folder + m_loadFilePrefix + std::to_string(type), name,
                                      std::nullopt))
        if (ZovObject* obj = created->GetComponent<ZovObject>()) obj->Setup();
    if (ZovCharacterView* view = m_characterView.Get()) view->OnChangeRegularCostume(m_saveId);
}

void CharacterComponentObject::DestroyAllChild(bool skipTrash) {
    Node* slot = Place();
    if (!slot) return;
    // A copy, so the loop that destroys the children does not walk a list that may change under
    // it.
    const auto children = slot->children();
    // This has to come before the destroying: HeldObjects leaves out children that are already
    // going away, so they would never reach the trash list.
    if (!skipTrash)
        if (IObjectTrashList* trash = m_trashPersister.Get())
            for (ZovObject* o : HeldObjects(slot)) trash->AddTrashedObject(o);
    for (auto& c : children)
        if (Node* child = c.Get()) Object::Destroy(child);
}

// The parts whose saved objects SetComponentData really creates on a UI view. ActualClone also
// lines up these three by their WearArea.
bool CharacterComponentObject::CustomablePart() const {
    return m_saveId == "bag" || m_saveId == "glass" || m_saveId == "hat";
}

std::vector<CharacterObjectData> CharacterComponentObject::GetComponentData() {
    std::vector<CharacterObjectData> out;
    // SetComponentData created no objects for these parts on a UI view, so the records it was
    // given go back unchanged and the moved-object list is not touched. With no records stored,
    // the slot itself is read below.
    if (IsForUI() && !CustomablePart() && !m_currentObjectData.empty()) {
        for (const CharacterObjectData& d : m_currentObjectData)
            if (d.m_id == m_saveId) out.push_back(d);
        return out;
    }
    if (IHeldObjectSaver* saver = m_objectSaver.Get()) {
        for (ZovObject* o : HeldObjects(Place())) out.emplace_back(m_saveId, saver->GetObjectHeldData(o, false));
    } else {
        // Without the scene walker nothing held can be turned into records; what was loaded is
        // written back as it came rather than dropped.
        if (HeldObjects(Place()).size() > m_restoredRecords.size())
            Log::Warning("CharacterComponentObject ", m_saveId, ": no scene walker, objects put in the slot are not saved");
        out = m_restoredRecords;
    }
    // Entries that failed to restore go along after the others, so a save made while their
    // template is missing does not lose them.
    out.insert(out.end(), m_keptRecords.begin(), m_keptRecords.end());
    for (const CharacterObjectData& d : out)
        for (size_t i = 0; i < d.m_objectData.size(); ++i) {
            // Objects with an origin scene are entered in the moved-object list by name. The
            // entries kept unrestored were added above, so their objects are entered as well.
            const std::string home = d.GetOriginScene(i);
            if (home.empty()) continue;
            const std::string name = d.GetObjectName(i);
            Log::Info("Child Hold ", name, " Originated from ", home);
            if (IMovedObjectsList* moved = m_movedObjectPersister.Get()) moved->AddName(name);
        }
    return out;
}

void CharacterComponentObject::SetComponentData(const std::vector<CharacterObjectData>& records) {
    // Both lists describe the latest call alone; entries left from an earlier one would be saved
    // again.
    m_restoredRecords.clear();
    m_keptRecords.clear();
    // Just the UI empties the slot first, and without filling the trash list. In play, restored
    // objects join whatever the slot already holds.
    if (IsForUI()) {
        DestroyAllChild(true);
        if (!CustomablePart()) {
            m_currentObjectData.clear();
            for (const CharacterObjectData& d : records)
                if (d.m_id == m_saveId) m_currentObjectData.push_back(d);
            return;
        }
    }
    for (const CharacterObjectData& entry : records) {
        if (entry.m_id != m_saveId) continue;
        std::vector<Created> created;
        // False means that nothing was created for this entry, so its record can be kept whole for
        // GetComponentData to write back.
        if (!RestoreObjects(entry, created)) {
            m_keptRecords.push_back(entry);
            continue;
        }
        m_restoredRecords.push_back(entry);
        // Runs after the whole entry has been cloned, because one object's parent may be another
        // object of the same entry.
        ParentLayout(created);
    }
}

bool CharacterComponentObject::RestoreObjects(const CharacterObjectData& entry, std::vector<Created>& created) {
    // Every template is found before anything is created, so a half-restored entry can never be
    // saved next to the records it was restored from.
    std::vector<std::shared_ptr<Template>> sources(entry.m_objectData.size());
    for (size_t i = 0; i < entry.m_objectData.size(); ++i) {
        const std::string name = entry.GetObjectName(i);
        // A record without a name leaves its place in sources null, and the creating loop below
        // passes over it. Places in sources and records share one index.
        if (name.empty()) continue;
        const std::string templatePath = entry.GetTemplatePath(i);
        const std::string home = entry.GetOriginScene(i);
        // These strings come from saved data and are joined into resource paths below. One that
        // does not fit makes the whole entry fail, not just this object.
        if (!IsPlainName(name) || !IsPlainName(home) || !IsTemplatePath(templatePath)) {
            Log::Warning("CharacterComponentObject ", m_saveId, ": held object \"", name, "\" (home \"", home,
                         "\", template \"", templatePath, "\") names no safe path; kept as saved");
            return false;
        }
        // With no template path, home "Beach" and name "Ball" give
        // "Templates/ClonedSceneNodes/Beach/Ball", and an empty home falls back to the current
        // location. A template path takes the place of both.
        const std::string location = home.empty() ? CurrentLocation() : home;
        const std::string path = !templatePath.empty() ? kObjectTemplates + templatePath
                                                       : kLocationTemplates + location + "/" + name;
        // The home has been through this check above, but the current location has not.
        if (templatePath.empty() && !IsPlainName(location)) {
            Log::Warning("CharacterComponentObject ", m_saveId, ": held object \"", name,
                         "\" has no location to come from; kept as saved");
            return false;
        }
        if (templatePath.empty() && UsesBundles()) {
            // Its home's pack only: a missing pack keeps the record for when it has arrived.
            sources[i] = BundleTemplate(location, name);
            if (!sources[i]) {
                Log::Warning("CharacterComponentObject ", m_saveId, ": held object \"", name,
                             "\" is not in a held pack \"", location, "\"; kept as saved");
                return false;
            }
            continue;
        }
        sources[i] = Resources::Load<Template>(path);
        if (!sources[i]) {
            Log::Warning("CharacterComponentObject ", m_saveId, ": held object \"", name, "\" cannot be re-created (no ",
                         path, "); kept as saved");
            return false;
        }
    }
    const bool forUI = IsForUI();
    for (size_t i = 0; i < entry.m_objectData.size(); ++i) {
        if (!sources[i]) continue;
        const Json& record = entry.m_objectData[i];
        Node* n = ActualClone(*sources[i], entry.GetObjectName(i), entry.GetLocalPosition(i));
        if (!n) continue;
        ZovObject* obj = n->GetComponent<ZovObject>();
        if (obj) obj->OriginalScene = entry.GetOriginScene(i);
        if (forUI && obj) obj->Setup();
        // These steps work on one shared m_transDataMapping, which is cleared at the end of the
        // pass so that one object's mapping does not reach the next. Without a creator the clone
        // gets its name, position and origin but none of the other saved data.
        if (IHeldObjectCreator* creator = m_objectCreator.Get()) {
            creator->QueueTransformData(n, record, m_transDataMapping);
            creator->LoadChildAsset(record, n, m_transDataMapping);
            creator->SetNameAndPositionLoadedObject(m_transDataMapping);
        }
        // On a UI view the object is back in a slot and so leaves the trash list. In play its
        // mapping is merged into the main one, which has to happen before the clearing below.
        if (forUI) {
            if (IObjectTrashList* trash = m_trashPersister.Get(); trash && obj) trash->RemoveTrashedObject(obj);
        } else if (IHeldObjectCreator* creator = m_objectCreator.Get()) {
            creator->AddDataMappingToMainDataMapping(m_transDataMapping);
        }
        if (IHeldObjectCreator* creator = m_objectCreator.Get()) creator->AddMoveableData(record);
        created.push_back({record, Ref<Node>(n)});
        m_transDataMapping.clear();
    }
    return true;
}

// Hangs each node by the parent path in its record. The path is first looked up from the slot;
// failing that, its first segment is taken as the name of a restored object. For "Box/Lid/Hook"
// that means finding the object "Box" and then "Lid/Hook" below it, or using "Box" itself when the
// rest is not found. A node with no match at all stays where it was cloned.
void CharacterComponentObject::ParentLayout(const std::vector<Created>& created) {
    std::vector<Node*> collected;
    for (const Created& c : created) {
        Node* n = c.node.Get();
        if (!n) continue;
        // Objects nested inside a clone are gathered too, so they can serve as parents. This is
        // done before any node is moved, and each node is listed once.
        for (ZovObject* o : n->GetComponentsInChildren<ZovObject>(false))
            if (std::find(collected.begin(), collected.end(), o->node()) == collected.end()) collected.push_back(o->node());
    }
    Node* place = m_clonePlace.Get();
    for (const Created& c : created) {
        Node* n = c.node.Get();
        // A record that is no object, or whose m_parent is missing or not text, gives an empty
        // path, and its node is left in place.
        auto it = c.record.is_object() ? c.record.find("m_parent") : c.record.end();
        const std::string path = it != c.record.end() && it->is_string() ? it->get<std::string>() : std::string();
        if (!n || path.empty()) continue;
        std::string trimmed = path;
        while (!trimmed.empty() && trimmed.back() == '/') trimmed.pop_back();
        // The path may lead back to the node itself, which cannot be its own parent; the search by
        // name below is tried then.
        if (Node* found = place && !trimmed.empty() ? place->Find(trimmed) : nullptr; found && found != n) {
            n->SetParent(found, false);
            continue;
        }
        const size_t slash = path.find('/');
        const std::string rootName = path.substr(0, slash);
        auto root = std::find_if(collected.begin(), collected.end(), [&](Node* x) { return x->name() == rootName; });
        if (root == collected.end() || *root == n) continue;
        // "Box" and "Box/" both leave nothing after the first segment, so the object itself
        // becomes the parent.
        const std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
        Node* below = rest.empty() ? nullptr : (*root)->Find(rest);
        n->SetParent(below && below != *root ? below : *root, false);
    }
}

Node* CharacterComponentObject::CloneTemplate(const std::string& path, const std::string& name,
                                              std::optional<Vector2> position) {
    if (path.empty()) return nullptr;
    auto source = Resources::Load<Template>(path);
    if (!source) {
        Log::Warning("CharacterComponentObject ", m_saveId, ": no template ", path);
        return nullptr;
    }
    return ActualClone(*source, name, position);
}

std::shared_ptr<Template> CharacterComponentObject::BundleTemplate(const std::string& bundle,
                                                                   const std::string& name) const {
    return m_templates.FromPack(bundle, name);
}

Node* CharacterComponentObject::CloneBundle(const std::string& bundle, const std::string& name,
                                            std::optional<Vector2> position) {
    // Having no pack store gives null without a warning, whereas a template missing from a pack is
    // logged.
    if (!m_templates.HasPackStore()) return nullptr;
    auto source = BundleTemplate(bundle, name);
    if (!source) {
        Log::Warning("CharacterComponentObject ", m_saveId, ": no template ", name, " in pack ", bundle);
        return nullptr;
    }
    return ActualClone(*source, name, position);
}

// The last step for clones from every source, so name, layer, mask and position are set in one
// place. The parent is the slot, and ParentLayout may move restored nodes later.
Node* CharacterComponentObject::ActualClone(const Template& source, const std::string& name,
                                            std::optional<Vector2> position) {
    Node* n = Instantiate(source, Place());
    if (!n) return nullptr;
    n->SetName(name);
    // The layer was read from this component's node at init and goes to the whole clone, not just
    // to its top node.
    if (IsForUI()) SetLayerDeep(n, thisLayer);
    // Inactive renderers are included, so a piece switched on later is masked as well.
    if (m_maskClonedObject)
        for (SpriteRenderer* r : n->GetComponentsInChildren<SpriteRenderer>(true))
            r->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    // A given position wins. Otherwise a bag, glass or hat is shifted so that its WearArea lands
    // on the slot's origin: a WearArea at (0.2, -0.5) puts the clone at (-0.2, 0.5). Just
    // WearArea's own local position is used, so this relies on the first child sitting at the
    // clone's origin, with neither of them turned or scaled.
    if (position) {
        n->SetLocalPosition({position->x, position->y, n->localPosition().z});
    } else if (CustomablePart() && n->childCount() > 0) {
        if (Node* wear = n->GetChild(0)->FindChild("WearArea")) {
            const Vector3 w = wear->localPosition();
            n->SetLocalPosition({-w.x, -w.y, n->localPosition().z});
        }
    }
    return n;
}
