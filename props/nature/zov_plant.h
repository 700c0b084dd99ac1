#pragma once
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/engine/controllers/i_trash_trigger.h"

class SfxManager;
class ZovPlaceColliderPart;
class ZovPlantGrowable;

// One item a plant grows: the template of the item (below "Templates/Objects/") and the place on
// the plant that receives it.
struct ObjectToGrow {
    std::string m_object;
    platform::Ref<ZovPlaceColliderPart> m_place;
    void Describe(platform::Fields& f);
};

struct ZovPlantSaveModel {
    int m_isGrowing = 0;
    int m_isHiding = 0;
    int m_isItemGrowPending = 0;
    std::vector<std::string> m_items;
    void Describe(platform::Fields& f);
};

enum class GrowState { none = 0, growing = 1, destroyed = 2 };

// What grows in a soil: its tree scales up, then the items hang on it; once the last item is
// picked or trashed the plant goes away and tells its soil.
class ZovPlant : public ZovSavedState<ZovPlantSaveModel>, public IUpdateableComponent, public ITrashTrigger {
    QLLBY_COMPONENT(ZovPlant)

public:
    static constexpr float kGrowTime = 1.2f;
    static constexpr const char* kGrowSfx = "plant_grow";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float) override {}
    void LateUpdateComponent(float) override {}
    void OnItemTrashed(ZovObject* item) override;

    void Grow();
    // The items are made after the frame's updates.
    void GrowObjects(bool skipAnimation, bool initGrow);
    void InitDefaultItem(bool initGrow) { GrowObjects(true, initGrow); }

    GrowState State() const { return m_growState; }
    bool ItemGrowPending() const { return m_itemGrowPending; }
    std::vector<ZovPlantGrowable*> Items() const;

    std::vector<ObjectToGrow> m_toGrow;
    platform::Ref<platform::Node> m_tree;
    bool m_isFlower = false;
    platform::Ref<platform::Node> m_sample;

    platform::Event<ZovPlant*> OnStartDestroy;
    platform::Event<ZovPlant*> OnDestroy;

protected:
    ZovPlantSaveModel SaveState(ObjectData* ownerData, bool isEditorSave) override;
    void LoadState(const ZovPlantSaveModel& model) override;

private:
    struct HeldItem {
        platform::Ref<ZovPlantGrowable> item;
        uint64_t token = 0;
    };

    void AddItem(ZovPlantGrowable* item);
    void RemoveItem(ZovPlantGrowable* item);
    void SetTreeScale(float factor);
    void GoAway();
    void TrashSelf();
    platform::Routine GrowTree();
    platform::Routine Shrink();
    platform::Routine Vanish();

    GrowState m_growState = GrowState::none;
    bool m_itemGrowPending = false;
    std::vector<HeldItem> m_items;
    platform::RoutineHandle m_routine;
    platform::Ref<SfxManager> m_sfxManager;
};
