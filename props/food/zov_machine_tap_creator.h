#pragma once
#include <memory>
#include <vector>

#include "platform/core/object.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_tap.h"
#include "props/food/machine_tap_creator_data.h"

namespace platform {
class SpriteRenderer;
}  // namespace platform
class CTweenChainer;
class SfxManager;
class ZovUnmoveColliderPart;

// A machine with a display and selection buttons ("ButtonNext", "ButtonPrev") that hands out the
// selected entry's next ready-made object on "ButtonSubmit", after its lever animation or a
// short wait. With several submit buttons, "ButtonSubmit<n>" hands out from entry n.
class ZovMachineTapCreator : public ZovComponentActive, public IUserInputTap, public IUpdateableComponent {
    QLLBY_COMPONENT(ZovMachineTapCreator)

public:
    static constexpr float kDelay = 0.2f;

    ZovMachineTapCreator();
    ~ZovMachineTapCreator() override;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}
    void OnTap(platform::Collider2D* collider) override;
    bool BlockBGMovement() override { return false; }

    int ActiveIndex() const { return m_activeIndex; }
    bool IsDelaying() const { return m_delaying; }

    platform::Ref<platform::SpriteRenderer> m_display;
    std::vector<MachineTapCreatorData> m_data;
    platform::Ref<ZovUnmoveColliderPart> m_spawnPlace;
    std::vector<platform::Ref<platform::Node>> m_onSubmitAnimatedObjs;
    bool m_multipleButtonSubmit = false;

private:
    void Select(int index);
    void Submit(const std::string& name);
    void HandOut();

    std::unique_ptr<CTweenChainer> m_tweener;
    int m_activeIndex = 0;
    bool m_hasSubmitAnimation = false;
    bool m_delaying = false;
    float m_delayLeft = 0;
    platform::Ref<SfxManager> m_sfxManager;
};
