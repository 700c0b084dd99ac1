#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "characters/character_unit_data.h"
#include "characters/looks/i_held_object_creator.h"
#include "platform/core/behaviour.h"
#include "platform/core/vector2.h"
#include "play/engine/events/base_receiver_ev.h"
#include "play/engine/events/event_scope.h"
#include "play/persistence/location_templates.h"

namespace platform {
class Template;
}
class IHeldObjectSaver;
class IMovedObjectsList;
class IObjectTrashList;
class ISceneStarter;
class ZovCharacterView;
class ZovPersister;

// A slot that holds real play objects on a character (hat, bag, glasses, sleeping bag). What it
// holds is saved in the character's record and re-created from it in the next scene.
class CharacterComponentObject : public platform::Behaviour {
    QLLBY_COMPONENT(CharacterComponentObject)

public:
    void Describe(platform::Fields& f) override;

    void InitComponentObject(ISceneStarter* sceneStarter, ZovCharacterView* view);
    void SetObjectSaver(IHeldObjectSaver* saver);
    void SetObjectCreator(IHeldObjectCreator* creator);
    void OnEventReceive(const BaseSenderEv& ev, EventScope scope);

    // Replaces what the slot holds by variant `type` of its template.
    void ChangeType(int type);
    // Unless `skipTrash`, held play objects go on the trash list first, so they go home.
    void DestroyAllChild(bool skipTrash);
    // Only "bag", "glass" and "hat" are edited on the customisation screen.
    bool CustomablePart() const;

    // The records of what the slot holds, plus those it could not re-create, unchanged. Reading
    // them changes nothing.
    std::vector<CharacterObjectData> GetComponentData();
    // Re-creates the slot's objects from the entries carrying its id.
    void SetComponentData(const std::vector<CharacterObjectData>& records);

    platform::Node* CloneTemplate(const std::string& path, const std::string& name,
                                  std::optional<platform::Vector2> position);
    // The template of that name from that content pack; nothing without the downloader or its
    // pack store, or when the pack lacks it.
    platform::Node* CloneBundle(const std::string& bundle, const std::string& name,
                                std::optional<platform::Vector2> position);
    platform::Node* ActualClone(const platform::Template& source, const std::string& name,
                                std::optional<platform::Vector2> position);

    // Entries of this slot kept as they were loaded because they could not be re-created.
    const std::vector<CharacterObjectData>& KeptRecords() const { return m_keptRecords; }

    std::string m_saveId;
    std::string m_loadFolderPath;
    std::string m_loadFilePrefix;
    platform::Ref<platform::Node> m_clonePlace;
    std::vector<BaseReceiverEv> m_changeComponentEvent;
    std::vector<BaseReceiverEv> m_removeComponentEvent;
    bool m_maskClonedObject = false;
    std::vector<CharacterObjectData> m_currentObjectData;
    int thisLayer = 0;

private:
    // Where the slot's objects lie: its clone place, which may be a place part elsewhere on the
    // character, else the slot itself.
    platform::Node* Place() const { return m_clonePlace ? m_clonePlace.Get() : node(); }
    struct Created;  // a restored record and its node, defined where it is used
    bool IsForUI() const;
    std::string CurrentLocation() const;
    // Every object of the entry is created, or none is (and false comes back, logged).
    bool RestoreObjects(const CharacterObjectData& entry, std::vector<Created>& created);
    void ParentLayout(const std::vector<Created>& created);
    // Content packs are in use: the downloader was fetched because it uses them.
    bool UsesBundles() const { return m_templates.UsesPacks(); }
    std::shared_ptr<platform::Template> BundleTemplate(const std::string& bundle, const std::string& name) const;

    platform::Ref<IHeldObjectSaver> m_objectSaver;
    platform::Ref<IHeldObjectCreator> m_objectCreator;
    platform::Ref<ZovCharacterView> m_characterView;
    platform::Ref<IMovedObjectsList> m_movedObjectPersister;
    platform::Ref<IObjectTrashList> m_trashPersister;
    platform::Ref<ZovPersister> m_zovPersister;
    LocationTemplates m_templates;
    HeldObjectMapping m_transDataMapping;
    std::vector<CharacterObjectData> m_restoredRecords;
    std::vector<CharacterObjectData> m_keptRecords;
};
