#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/audio/sfx_data.h"
#include "platform/core/object.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/engine/input/i_user_input_tap.h"
#include "play/physics/colliders/i_place_collider_trigger.h"
#include "play/physics/colliders/i_unmove_collider_disabler.h"

namespace platform {
class Sprite;
class SpriteRenderer;
}  // namespace platform
class SfxManager;
class ZovCharacter;
class ZovHotAirBalloonController;
class ZovTapArea;
class ZovUnmoveColliderPart;

// A renderer the envelope designs re-skin, and the sprite name it takes from a design.
struct ZovHotAirBalloonImageData {
    platform::Ref<platform::SpriteRenderer> m_sprite;
    std::string m_spriteName;
    void Describe(platform::Fields& f);
};

struct ZovHotAirBalloonSaveModel {
    int m_selectedBalloon = 0;
    void Describe(platform::Fields& f);
};

// A hot-air balloon to patch, fill and fly: patches on its scratches, a gas tank and a tap on the
// valve make it ready, and a rider with a tap on the fly button takes it into the background and
// back. The chosen envelope design is saved; patching and filling are needed on every visit.
class ZovHotAirBalloon : public ZovSavedState<ZovHotAirBalloonSaveModel>,
                         public IUserInputTap,
                         public IPlaceColliderTrigger,
                         public IUnmoveColliderDisabler {
    QLLBY_COMPONENT(ZovHotAirBalloon)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;
    void OnTap(platform::Collider2D* collider) override;
    bool BlockBGMovement() override { return false; }
    void OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnRemoveItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData&) override {}

    bool GasTankReady() const;
    bool IsRepaired() const { return m_repairLeft <= 0; }
    void ChangeBalloonType();
    void FillBalloon();
    void Fly();
    void RepairBalloon(const ColliderTriggerData& colliderData);
    void Reset();
    void ApplyImageAsSelected();
    void PlayParticle();

    bool IsBusy() const { return m_isBusy; }
    bool IsReady() const { return m_isReady; }
    int RepairLeft() const { return m_repairLeft; }
    ZovCharacter* Rider() const { return m_character.Get(); }
    const std::vector<SfxData>& PumpingSfx() const { return m_pumpingSfx; }
    const std::vector<SfxData>& RepairSfx() const { return m_repairSfx; }

    int m_selectedBalloon = 0;
    int m_totalBalloonType = 5;
    int m_repairCount = 3;
    std::string m_balloonAssetPath;
    std::vector<ZovHotAirBalloonImageData> m_balloonImages;
    platform::Ref<ZovTapArea> m_tapChangeBalloon;
    platform::Ref<ZovTapArea> m_tapGas;
    platform::Ref<ZovTapArea> m_tapFly;
    platform::Ref<ZovTapArea> m_tapBlocker;
    platform::Ref<ZovUnmoveColliderPart> m_gasTankPlace;
    SfxData m_flySfx{"machine_press"};

protected:
    ZovHotAirBalloonSaveModel SaveState(ObjectData* ownerData, bool isEditorSave) override;
    void LoadState(const ZovHotAirBalloonSaveModel& model) override;

private:
    void Play(const char* tween, std::function<void(ZovHotAirBalloon&)> then);
    void EndFlight();

    std::vector<SfxData> m_pumpingSfx;
    std::vector<SfxData> m_repairSfx;
    bool m_isBusy = false;
    bool m_isReady = false;
    int m_repairLeft = 0;
    platform::Ref<ZovCharacter> m_character;
    // The rider whose colliders this flight switched off, switched on again when it lands.
    platform::Ref<ZovCharacter> m_flyingRider;
    std::vector<std::shared_ptr<platform::Sprite>> m_balloonSprites;
    platform::Ref<SfxManager> m_sfxManager;
    platform::Ref<ZovHotAirBalloonController> m_places;
};
