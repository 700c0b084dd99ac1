#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "props/food/zov_drink_base.h"

class IDrinkPourer;
class InterpolationColor;
class InterpolationFloat;
class SfxManager;

// A liquid holder that can be poured into: its level rises at 0.3 a second, and the incoming
// liquid's colour fades in over 1 s; a new pattern cross-fades in (after 1 s, over 0.5 s) on a
// second picture in the same carrier, or is taken at once by an empty container.
class ZovDrinkBaseRefillable : public ZovDrinkBase {
    QLLBY_COMPONENT(ZovDrinkBaseRefillable)

public:
    static constexpr float kRefillSpeed = 0.3f;
    static constexpr float kSwitchDuration = 0.5f;
    static constexpr float kSwitchDelay = 1.0f;
    static constexpr float kColorDuration = 1.0f;
    static constexpr float kTiltDuration = 0.2f;

    ZovDrinkBaseRefillable();
    ~ZovDrinkBaseRefillable() override;

    void Describe(platform::Fields& f) override;
    void UpdateComponent(float dt) override;

    // From another container or liquid source; ignored by a full container and from an empty
    // limited pitcher.
    virtual void SetRefilling(ZovDrinkBase* refiller, bool isRefilling);
    // From a tap or dispenser that names its liquid; no sprite means the common pattern.
    virtual void SetRefilling(bool isRefilling, platform::Color32 color, std::shared_ptr<platform::Sprite> textureSprite,
                              const std::string& drinkID);
    virtual void Refilling(bool statement);
    virtual void DoneRefill();
    void ChangeColor(platform::Color32 toColor);

    bool IsRefilling() const { return m_isRefilling; }
    ZovDrinkBase* Refiller() const { return m_refiller.Get(); }
    bool IsChangingColor() const { return m_interColor != nullptr; }
    bool IsSwitchPending() const { return m_switchDelayTimer.has_value(); }
    bool IsCrossFading() const { return m_interAlpha != nullptr; }

    platform::Ref<platform::SpriteRenderer> m_textureSwitchAnim;
    // What a machine filling this container wants done when it is full.
    std::function<void()> OnGlassFull;

protected:
    // The refill, the switch delay and the colour and cross-fade steps, after any pouring out.
    void UpdateRefill(float dt);
    void DropColorChange();
    // The set-up of a container that tilts: the base's, the sound manager, the tilting part's
    // rest angle (returned) and the tween `tweenId` turning it to `tilt` in 0.2 s on the owner's
    // chain.
    float InitTilting(ISceneStarter* sceneStarter, ZovSceneController* sceneController, std::string_view tweenId,
                      float tilt);
    // A refill from what the drink controller names; one that holds no liquid is logged.
    void RefillFrom(IDrinkPourer* pourer, bool refilling);
    SfxManager* Sfx() const;

    bool m_isRefilling = false;

private:
    void TakeIncoming(std::shared_ptr<platform::Sprite> incoming);
    void StartCrossFade();
    const std::shared_ptr<platform::Sprite>& FallbackSprite();

    std::unique_ptr<InterpolationColor> m_interColor;
    std::unique_ptr<InterpolationFloat> m_interAlpha;
    // Seconds waited before the cross-fade.
    std::optional<float> m_switchDelayTimer;
    platform::Ref<ZovDrinkBase> m_refiller;
    std::shared_ptr<platform::Sprite> m_temporarySprite;
    std::shared_ptr<platform::Sprite> m_switchToSprite;
    platform::Color32 m_switchToColor{255, 255, 255, 255};
    platform::Ref<SfxManager> m_sfxManager;
};
