#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_tap.h"

namespace platform {
class Sprite;
class SpriteRenderer;
class Template;
}  // namespace platform
class SfxManager;
class ZovFittingMachineSurface;
class ZovGameController;
class ZovUnmoveColliderPart;

// Dresses the animal standing on it in the outfit picked on its display; the animal's old outfit
// goes. Its lamp blinks while an animal is ready.
class ZovFittingMachine : public ZovComponentActive, public IUserInputTap, public IUpdateableComponent {
    QLLBY_COMPONENT(ZovFittingMachine)

public:
    static constexpr float kBlinkInterval = 0.6f;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void AfterInitComponent() override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }

    void SelectDisplay();
    // The animal's first static part named for outfits becomes the place; others are ignored.
    void FindParentArea(ZovObject* animal);
    void SetParentArea(ZovUnmoveColliderPart* part);
    ZovUnmoveColliderPart* GetParentArea() const { return m_spawnPlace.Get(); }
    ZovObject* CurrentAnimal() const;
    int CurrentDisplay() const { return m_currentDisplay; }
    bool IsBlinking() const { return m_lightTimer >= 0; }

    platform::Ref<platform::SpriteRenderer> m_display;
    platform::Ref<ZovFittingMachineSurface> m_fittingSurface;
    std::string m_objectBaseName;
    std::string m_spawnPartName;
    std::vector<std::shared_ptr<platform::Sprite>> m_displaySprites;
    std::vector<std::shared_ptr<platform::Template>> m_templates;
    platform::Ref<platform::Node> m_indicator;

private:
    void Submit();
    void StickOnto(ZovObject* outfit, ZovObject* animal, ZovUnmoveColliderPart* place);
    void PlayButton();

    platform::Ref<ZovUnmoveColliderPart> m_spawnPlace;
    int m_currentDisplay = 0;
    // A second submit before the first outfit exists would dress the animal twice.
    bool m_isSpawning = false;
    platform::Ref<ZovGameController> m_gameController;
    platform::Ref<SfxManager> m_sfxManager;
    // Seconds left; negative when not blinking.
    float m_lightTimer = -1;
};
