#pragma once
#include <optional>
#include <string>

#include "framework/audio/sfx_data.h"
#include "framework/values/timer.h"
#include "platform/core/color.h"
#include "platform/core/object.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/engine/input/i_user_input_tap.h"
#include "play/physics/colliders/i_surface_collider_removed.h"
#include "play/physics/colliders/i_surface_collider_trigger.h"
#include "props/food/i_milk_bottle_machine.h"

class SfxManager;
class ZovDrinkable;
class ZovTapArea;

struct ZovMilkBottleMachineSaveModel {
    int m_canSpawn = 0;
    void Describe(platform::Fields& f);
};

// The machine a milk kettle pours into: once filled for long enough it holds milk, and its button
// then fills the glass standing in it. A pitcher pouring into a glass in it goes on pouring after
// it leaves the glass.
class ZovMilkBottleMachine : public ZovSavedState<ZovMilkBottleMachineSaveModel>,
                             public IMilkBottleMachine,
                             public IUpdateableComponent,
                             public IUserInputTap,
                             public ISurfaceColliderTrigger,
                             public ISurfaceColliderRemoved {
    QLLBY_COMPONENT(ZovMilkBottleMachine)

public:
    static constexpr const char* kIdleTween = "tw_idle";
    static constexpr const char* kStopIdleTween = "tw_stop_idle";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}
    void OnSelectedSurface(IGravityable*) override {}
    void OnObjectLanded(IGravityable* landed) override;
    void OnObjectRemoved(IGravityable* removed) override;
    void OnTap(platform::Collider2D* collider) override;
    bool BlockBGMovement() override { return false; }

    // Called by the kettle pouring into it; a fill stopped midway goes on where it stopped.
    void FillMilk();
    void StopFillMilk();

    bool CanPour() const { return m_canPour; }
    void SetCanPour(bool canPour);
    bool IsFilling() const { return m_isFilling; }
    bool HasTimer() const { return m_timer.has_value(); }
    ZovDrinkable* AttachedGlass() const;

    platform::Color32 m_milkColor{255, 255, 255, 255};
    platform::Ref<ZovTapArea> m_spawnButton;
    float m_fillingDuration = 5;
    SfxData m_tapSfx{"button", ""};
    SfxData m_pourSfx{"pour", ""};
    std::string m_drinkID = "milk";

protected:
    ZovMilkBottleMachineSaveModel SaveState(ObjectData* ownerData, bool isEditorSave) override;
    void LoadState(const ZovMilkBottleMachineSaveModel& model) override;
    void NothingLoaded() override;

private:
    void Attach(ZovDrinkable* glass, bool replaceHandler);
    void StartPouring();
    void GlassFull();

    std::optional<Timer> m_timer;
    bool m_canPour = false;
    bool m_isLoadState = false;
    bool m_isFilling = false;
    platform::Ref<SfxManager> m_sfxManager;
    platform::Ref<platform::Component> m_attachedGlass;
};
