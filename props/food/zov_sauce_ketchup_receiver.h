/*
 * Declares food that reacts to a bottle while it is dragged, not when it is dropped: submit and
 * remove are empty. The sauce is remembered as a list position, which is also what gets saved.
 */
#pragma once
#include <vector>

#include "platform/core/object.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/physics/colliders/i_place_collider_trigger.h"
#include "props/food/ketchup_sauce_data.h"

class SfxManager;

// A default model means no sauce, since LoadState returns early on a negative index.
struct ZovSauceKetchupReceiverSaveModel {
    int m_selectedSauce = -1;
    void Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_selectedSauce); }
};

// Food that shows the sauce of the last listed bottle dragged over it.
class ZovSauceKetchupReceiver : public ZovSavedState<ZovSauceKetchupReceiverSaveModel>, public IPlaceColliderTrigger {
    QLLBY_COMPONENT(ZovSauceKetchupReceiver)

public:
    static constexpr const char* kSauceSfx = "ketchup";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnSubmitItem(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    void OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    void OnItemDragged(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;

    platform::Ref<platform::SpriteRenderer> m_ketchupSauceSprite;
    // The order matters: saves hold a position in this list, so moving entries changes the sauce
    // an older save shows.
    std::vector<KetchupSauceData> m_ketchupSauceData;
    // Position in m_ketchupSauceData, or -1 for none.
    int m_selectedSauce = -1;

protected:
    ZovSauceKetchupReceiverSaveModel SaveState(ObjectData*, bool) override { return {m_selectedSauce}; }
    void LoadState(const ZovSauceKetchupReceiverSaveModel& model) override;

private:
    void ShowSauce(int index);

    platform::Ref<SfxManager> m_sfxManager;
};
