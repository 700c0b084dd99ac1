#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_tap.h"

class SfxManager;
namespace platform {
class Sprite;
class SpriteRenderer;
}  // namespace platform

// One renderer of a toggle and its picture for each index.
struct ButtonToggleProperty {
    void Describe(platform::Fields& f);
    // Shows picture `index`, or none when the list has no such picture.
    void SetIndex(int index) const;

    platform::Ref<platform::SpriteRenderer> m_renderer;
    std::vector<std::shared_ptr<platform::Sprite>> m_spriteList;
};

// A button that steps through its pictures on every tap, starting on a random one.
class ZovButtonToggle : public ZovComponentActive, public IUserInputTap {
    QLLBY_COMPONENT(ZovButtonToggle)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;
    // Counts whatever the active flag says.
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }

    void SetIndex(int newIndex);
    void ChangeIndex();
    int GetIndex() const { return m_index; }
    int GetMaxIndex() const { return m_maxIndex; }

    std::vector<ButtonToggleProperty> m_toggleProperty;
    std::string m_tapSfx = "button";
    platform::Event<ZovButtonToggle*> OnToggle;

private:
    platform::Ref<SfxManager> m_sfxManager;
    int m_index = 0;
    int m_maxIndex = 1;
};
