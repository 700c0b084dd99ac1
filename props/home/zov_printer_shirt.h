/*
 * Declares a press that listens both to taps and to items being put on or taken off it. The item
 * callbacks maintain the references to the sheet and the shirt, CheckPower maintains m_isOn, and
 * OnTap reads all of these together with m_isBusy before it lets StartPrint run.
 */
#pragma once
#include <vector>

#include "framework/audio/sfx_data.h"
#include "platform/core/object.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_tap.h"
#include "play/physics/colliders/i_place_collider_trigger.h"

class SfxManager;
class ZovPrintableShirt;
class ZovPrintedPaper;
class ZovTapArea;
class ZovUnmoveColliderPart;

// A shirt press: with a battery in every slot, its lever presses a sticker sheet's design onto
// the shirt lying on it, using the sheet up.
class ZovPrinterShirt : public ZovComponentActive,
                        public IUpdateableComponent,
                        public IUserInputTap,
                        public IPlaceColliderTrigger {
    QLLBY_COMPONENT(ZovPrinterShirt)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void AfterInitComponent() override;
    void UpdateComponent(float) override {}
    void LateUpdateComponent(float) override {}
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }
    void OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnRemoveItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData&) override {}

    // Recomputes m_isOn from the slots and plays the matching tween. The argument affects only the
    // sound, which is played when the result is on.
    void CheckPower(bool playSfx);
    // Returns without effect if the sheet, the shirt or the owner is missing, but leaves the busy
    // and power tests to OnTap.
    void StartPrint();
    void SetBusy(bool statement) { m_isBusy = statement; }
    bool IsBusy() const { return m_isBusy; }
    bool IsOn() const { return m_isOn; }
    // Null when no sheet is held, which includes the time after a press has used one up. Look it
    // up anew in callbacks instead of storing the pointer.
    ZovPrintedPaper* StickerPaper() const { return m_stickerPaper.Get(); }
    ZovPrintableShirt* PrintableShirt() const { return m_printableShirt.Get(); }

    // Each entry must be filled for the press to run, so an entry left unset keeps it off.
    std::vector<platform::Ref<ZovUnmoveColliderPart>> m_batterySlot;
    platform::Ref<ZovTapArea> m_pressPrint;
    SfxData m_presserSound;

private:
    platform::Ref<SfxManager> m_sfxManager;
    platform::Ref<ZovPrintedPaper> m_stickerPaper;
    platform::Ref<ZovPrintableShirt> m_printableShirt;
    bool m_isBusy = false;
    bool m_isOn = false;
};
