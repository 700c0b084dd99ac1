#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/render/sprite_renderer.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_tap.h"
#include "tween/easing/interpolation_float.h"

class SfxManager;

struct ZovTapLightSaveModel {
    int m_isOn = 0;
    void Describe(platform::Fields& f) { f.Field("m_isOn", m_isOn); }
};

// A lamp, flame or fire whose sprites fade in and out on a tap. The base of lit props that add a
// fire or smoke of their own: they call each hook here first and then read m_isOn.
class ZovTapLight : public ZovComponentActive, public IUpdateableComponent, public IUserInputTap {
    QLLBY_COMPONENT(ZovTapLight)

public:
    static constexpr float kFadeInTime = 0.1f;
    static constexpr float kFadeOutTime = 0.05f;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    std::string ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) override;
    void ComponentJsonRead(const std::string& jsonData, IDataSerializer* serializer) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float dt) override;
    // Takes a missing collider: other props switch the light from code.
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }
    bool IsTappable() const { return IsActive(); }

    void SetOn(bool isOn, bool withAnimation, bool playSfx);
    bool IsOn() const { return m_isOn; }

    std::vector<platform::Ref<platform::SpriteRenderer>> m_sprites;
    bool m_defaultOn = false;

protected:
    bool m_isOn = false;
    platform::Ref<SfxManager> m_sfxManager;

private:
    void SetAlpha(float alpha);

    std::unique_ptr<InterpolationFloat> m_interFade;
};
