/*
 * Declares an item that grows by a scale tween and raises OnDrag with itself when a drag starts,
 * along with the one-flag record it saves.
 */
#pragma once
#include "platform/core/event.h"
#include "platform/core/system_random.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/engine/input/i_start_drag_listener.h"

struct ZovPlantGrowableSaveModel {
    int m_isGrowing = 0;
    void Describe(platform::Fields& f);
};

// An item hanging on a plant (a fruit, a flower); picking it off tells the plant.
class ZovPlantGrowable : public ZovSavedState<ZovPlantGrowableSaveModel>, public IStartDragListener {
    QLLBY_COMPONENT(ZovPlantGrowable)

public:
    // Grow adds its tween and then plays it by this name, so both uses must share the constant.
    static constexpr const char* kGrowTween = "tw_grow_plant_scale_up";

    ZovPlantGrowable();

    void Grow();
    // Changes the flag alone, which also decides the scale SaveState writes; no tween is started
    // or stopped.
    void SetGrowingState(bool growing) { m_isGrowing = growing; }
    void OnStartDrag() override;

    platform::Event<ZovPlantGrowable*> OnDrag;
    bool m_isGrowing = false;

protected:
    ZovPlantGrowableSaveModel SaveState(ObjectData* ownerData, bool isEditorSave) override;
    void LoadState(const ZovPlantGrowableSaveModel&) override {}

private:
    platform::SystemRandom m_rand;
};
