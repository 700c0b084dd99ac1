/*
 * Declares a fan that is switched on and off and can be drawn in two ways. The motion fields are
 * shared between SetOn, which sets them up, and UpdateComponent, which advances them. With
 * m_isUsingSprite set, m_sprites are shown on m_fanSprite; otherwise m_fan is turned.
 */
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "framework/values/timer.h"
#include "platform/core/node.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/components/i_on_enter_char_panel.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/engine/controllers/i_trash_trigger.h"
#include "play/engine/input/i_user_input_tap.h"

class SfxManager;

// Speed and sprite index are not saved: blades loaded as on start again from kStartSpeed.
struct ZovFanSaveModel {
    int m_isOn = 0;
    void Describe(platform::Fields& f) { f.Field("m_isOn", m_isOn); }
};

// A fan that spins its blades or flips through sprites while on; trashing it or parking it in the
// character side panel (with the character holding it) switches it off.
class ZovFan : public ZovSavedState<ZovFanSaveModel>,
               public IUpdateableComponent,
               public IUserInputTap,
               public ITrashTrigger,
               public IOnEnterCharPanel {
    QLLBY_COMPONENT(ZovFan)

public:
    // Speeds are local Z rotation per unit of dt. kSpeedUp and kSlowDown are added once per update
    // and are not scaled by dt.
    static constexpr float kStartSpeed = 50;
    static constexpr float kMaxSpeed = 2000;
    static constexpr float kSpeedUp = 10;
    static constexpr float kSlowDown = -30;
    static constexpr float kFrameTime = 0.1f;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }
    bool IsTappable() const { return IsActive(); }
    void OnItemTrashed(ZovObject* item) override;
    // The true for the tap sound has no effect here, since SetOn plays it only when switching on.
    void OnEnterCharPanel() override { SetOn(false, true); }

    void SetOn(bool isOn, bool playTapSfx);
    bool IsOn() const { return m_isOn; }
    float RotationSpeed() const { return m_rotationSpeed; }
    bool IsAnimating() const { return m_isAnimating; }
    int CurrentSprite() const { return m_currentSprite; }

    platform::Ref<platform::Node> m_fan;
    bool m_isUsingSprite = false;
    std::vector<std::shared_ptr<platform::Sprite>> m_sprites;
    platform::Ref<platform::SpriteRenderer> m_fanSprite;

protected:
    ZovFanSaveModel SaveState(ObjectData* ownerData, bool isEditorSave) override;
    void LoadState(const ZovFanSaveModel& model) override;

private:
    void ShowSprite();
    // The loop sound is tagged with the object's name so that one fan never silences another.
    std::string LoopTag() const;

    bool m_isOn = false;
    // Holds a value only in sprite mode while the fan is on; when empty, no sprite is flipped.
    std::optional<Timer> m_timer;
    platform::Ref<SfxManager> m_sfxManager;
    int m_currentSprite = 0;
    float m_rotationSpeed = kStartSpeed;
    float m_speedInc = kSpeedUp;
    // For blades only: true from switching on until the speed has fallen to 0, so it outlasts
    // m_isOn.
    bool m_isAnimating = false;
    // True while the blades speed up or hold kMaxSpeed, false while they slow down.
    bool m_isInc = false;
};
