#pragma once
#include <cstdint>
#include <string>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/physics/colliders/i_place_collider_trigger.h"

namespace platform {
class Node;
}
class ZovPlant;
class ZovUnmoveColliderPart;

struct ZovSoilSaveModel {
    std::string m_currentTree;
    std::string m_currentPlantSeed;
    int m_isDefault = 0;
    void Describe(platform::Fields& f);
};

// A bed or pot: holds the seed poured into it and the plant that grows from it once watered.
// It is a place only so that seeds and cans find it as their place's trigger component.
class ZovSoil : public ZovComponentActive, public IUpdateableComponent, public IPlaceColliderTrigger {
    QLLBY_COMPONENT(ZovSoil)

public:
    static constexpr const char* kDefaultPath = "SeedPlant/";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void AfterInitComponent() override;
    std::string ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) override;
    void ComponentJsonRead(const std::string& jsonData, IDataSerializer* serializer) override;

    void OnSubmitItem(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    void OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    void OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData&) override {}

    virtual bool CanBePlanted() const { return !m_currentTree; }
    virtual void AdditionalInitCheck() {}
    // The plant template for the current seed, below "Templates/Objects/".
    virtual std::string GetPlantPath() const { return path + m_currentPlantSeed; }
    virtual void Poured();
    void UpdateComponent(float) override {}
    void LateUpdateComponent(float) override {}
    virtual void OnTreeDestroyed(ZovPlant* plant);

    void CreateInstantPlant();
    void SetPlantSeed(const std::string& seedType);

    ZovPlant* CurrentTree() const { return m_currentTree.Get(); }
    bool IsGround() const { return m_isGround; }
    bool PlantPending() const { return m_plantPending; }

    std::string path = kDefaultPath;
    std::string m_currentPlantSeed;
    platform::Ref<ZovUnmoveColliderPart> m_dropArea;
    platform::Ref<ZovPlant> m_defaultTree;
    platform::Ref<platform::Node> m_seedSign;

protected:
    ZovSoilSaveModel SoilRecord() const;
    // The soil's own record; nothing happens when it cannot be read.
    void ReadSoil(const std::string& jsonData);
    void UpdateSign();
    // A plant now stands in the soil (grown, copied or found after a load).
    virtual void OnPlantLinked() {}

private:
    void SetCurrentTree(ZovPlant* plant);
    void ReplaceDefault(bool copy);
    void CreatePlant(bool instant);
    platform::Routine AfterFirstTurn();

    platform::Ref<ZovPlant> m_currentTree;
    uint64_t m_destroyToken = 0;
    bool m_isGround = true;
    bool m_loadedFromSave = false;
    bool m_plantPending = false;
};
