#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/physics/colliders/i_obj_fall_into_surface_checker.h"
#include "play/physics/colliders/i_obj_stick_into_place_col_checker.h"
#include "play/physics/colliders/i_place_collider_trigger.h"
#include "play/physics/colliders/zov_surface_part.h"
#include "props/food/take_in.h"

class SfxManager;

struct ZovFoodConverterMachineSaveModel {
    int m_numberItem = 0;  // the items counted, not the authored item count
    void Describe(platform::Fields& f) { f.Field("m_numberItem", m_numberItem); }
};

// A machine with a hopper: it swallows food that has an entry for its material id and, once it has
// swallowed m_numberItem items (every item when that is 0), rumbles through "tw_machineActive"
// and sets out its product on the output surface with a puff and a sparkle.
class ZovFoodConverterMachine : public ZovComponentActive,
                                public IPlaceColliderTrigger,
                                public IUpdateableComponent,
                                public IObjStickIntoPlaceColChecker,
                                public IObjFallIntoSurfaceChecker {
    QLLBY_COMPONENT(ZovFoodConverterMachine)

public:
    static constexpr const char* kWorkSfx = "heavy_machine";
    static constexpr const char* kWorkTween = "tw_machineActive";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;
    std::string ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) override;
    void ComponentJsonRead(const std::string& jsonData, IDataSerializer* serializer) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}

    bool IsValidStickingObj(ZovObject* obj) override;
    bool IsValidFallingObj(ZovObject* obj) override;
    void OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    void OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData&) override {}

    virtual void InitialFoodCheck();
    virtual bool ValidationCheck() const;
    virtual void BeforeProcessCheck() {}
    virtual void SpawnItem(bool hasParticle);

    int CurrentItem() const { return m_currentItem; }
    size_t EnteringCount() const { return m_enteringMaterial.size(); }
    bool TakingIn() const { return m_takeIn.Running(); }

    std::string m_materialID;
    int m_numberItem = 0;
    std::string m_producePath;
    platform::Ref<ZovSurfacePart> m_spawnSurface;

protected:
    // A frame later, `path` is built on the output surface and set out (with the puff and
    // sparkle when asked); `after` runs once that creation is over, whether it gave an object or not.
    void Produce(std::string path, bool hasParticle, std::function<void()> after);
    bool HasFoodEntry(ZovObject* obj) const;
    bool Entering(const ZovObject* obj) const;
    ZovObject* LastSubmitted() const { return m_lastSubmitted.Get(); }

    int m_currentItem = 0;
    platform::Ref<SfxManager> m_sfxManager;

private:
    platform::Routine ProduceNextFrame(std::string path, bool hasParticle, std::function<void()> after);
    void Completed(ZovObject* item);

    TakeIn m_takeIn;
    std::vector<platform::Ref<ZovObject>> m_enteringMaterial;
    platform::Ref<ZovObject> m_lastSubmitted;
};
