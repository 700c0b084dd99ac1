#pragma once
#include <memory>
#include <string>

#include "platform/core/color.h"
#include "platform/core/object.h"
#include "platform/particles/min_max_curve.h"
#include "platform/particles/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/components/i_on_enter_char_panel.h"
#include "play/engine/components/i_on_exit_char_panel.h"
#include "props/general/zov_tap_light.h"
#include "tween/easing/interpolation_vec3.h"

struct ZovCandleSmokeSaveModel {
    std::string m_baseLight;
    float m_r = 1;
    float m_g = 1;
    float m_b = 1;
    void Describe(platform::Fields& f);
};

// A candle whose wax takes the colour of the dye poured over it, and whose smoke follows that
// colour. It stays quiet in the character side panel.
class ZovCandleSmoke : public ZovTapLight, public IOnEnterCharPanel, public IOnExitCharPanel {
    QLLBY_COMPONENT(ZovCandleSmoke)

public:
    static constexpr float kBlendTime = 0.5f;

    ZovCandleSmoke();
    ~ZovCandleSmoke() override;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    std::string ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) override;
    void ComponentJsonRead(const std::string& jsonData, IDataSerializer* serializer) override;
    void UpdateComponent(float dt) override;
    void OnTap(platform::Collider2D* pressedCol2D) override;
    void OnEnterCharPanel() override { TurnSmoke(false); }
    void OnExitCharPanel() override { TurnSmoke(m_isOn); }

    void TurnSmoke(bool value);
    // While a dye pours the wax blends towards it; a stop keeps the colour reached.
    void ChangeColor(bool isChange, const platform::Color& targetColor);
    void ChangeSmokeColor();
    void SmokeSizeCheck();
    platform::Color WaxColor() const;
    bool IsBlending() const { return static_cast<bool>(m_colorAnimation); }

    platform::Ref<platform::SpriteRenderer> m_liquid;
    platform::Ref<platform::ParticleSystem> m_smoke;

private:
    void SetWax(const platform::Vector3& rgb);

    bool m_isChange = false;
    std::unique_ptr<InterpolationVec3> m_colorAnimation;
    platform::MinMaxCurve m_defaultParticleSize;
};
