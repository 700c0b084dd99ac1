#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/persistence/i_persister.h"
#include "platform/core/behaviour.h"
#include "play/persistence/i_moved_objects_list.h"
#include "play/persistence/moveable_object_data.h"

class ZovObject;

// Keeps "moveableList.json": the names of objects away from their home location, saved in
// another location or held by a character.
class ZovMoveableObjectPersister : public platform::Behaviour, public IPersister, public IMovedObjectsList {
    QLLBY_COMPONENT(ZovMoveableObjectPersister)

public:
    static constexpr const char* kFileName = "moveableList.json";
    static std::string GetPath();

    // The objects the characters' save holds that came from another location, as (name, home) in
    // save order. The characters' save registers the reader; without one none are migrated.
    using HeldObjectHomes = std::vector<std::pair<std::string, std::string>>;
    using HeldObjectsReader = std::function<HeldObjectHomes(IDataSerializer& serializer)>;
    static void SetHeldObjectsReader(HeldObjectsReader reader);

    void Describe(platform::Fields&) override {}

    // Without a file the list is rebuilt from older saves (the location saves and the
    // character save) and written.
    void Init(IDataSerializer* serializer) override;
    void Save(IDataSerializer* serializer) override;
    void Reset(IDataSerializer* serializer) override;
    void StartPersister(GamePersisters*) override {}
    bool SavesAfterOthers() const override { return true; }
    void FlushSaveData() { Reset(m_serializer); }

    void Add(ZovObject* object);
    void Remove(ZovObject* object);
    void AddName(const std::string& name) override { m_data.Add(name); }
    void RemoveName(const std::string& name) override { m_data.Remove(name); }
    bool HasName(const std::string& name) const { return m_data.HasName(name); }
    const MoveableObjectData& GetData() const { return m_data; }

private:
    static HeldObjectsReader& HeldObjects();
    void MigrateFromOldSaveData();

    IDataSerializer* m_serializer = nullptr;  // owned by the registry, which outlives its persisters
    MoveableObjectData m_data;
};
