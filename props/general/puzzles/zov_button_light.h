#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/object.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_tap.h"

class InterpolationFloat;
class SfxManager;
namespace platform {
class SpriteRenderer;
}

// A light-up button: its sprites lit (alpha 1) when on, dark when off. A tap switches it; machines
// also switch it as a plain indicator. Listeners hear of every switch, after its fade when it has one.
class ZovButtonLight : public ZovComponentActive, public IUpdateableComponent, public IUserInputTap {
    QLLBY_COMPONENT(ZovButtonLight)

public:
    static constexpr float kFadeOnSeconds = 0.1f;
    static constexpr float kFadeOffSeconds = 0.2f;

    ZovButtonLight();
    ~ZovButtonLight() override;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }
    bool IsTappable() const { return IsActive(); }

    void SetOn(bool isOn, bool withAnimation, bool playSfx);
    bool IsOn() const { return m_isOn; }
    bool IsFading() const { return m_interFade != nullptr; }

    std::vector<platform::Ref<platform::SpriteRenderer>> m_sprites;
    std::string m_tapSfx = "button";
    platform::Event<ZovButtonLight*> OnTurned;

private:
    void SetAlpha(float alpha);

    platform::Ref<SfxManager> m_sfxManager;
    std::unique_ptr<InterpolationFloat> m_interFade;
    bool m_isOn = false;
};
