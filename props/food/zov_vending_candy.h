#pragma once
#include <vector>

#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_tap.h"

namespace platform {
class Node;
}  // namespace platform
class SfxManager;
class ZovObject;
class ZovSurfacePart;

// A sweet dispenser: a tap shakes it, and when the shake is over one candy of its compartment,
// picked at random, is set on the prize tray. Taps while it shakes are ignored.
class ZovVendingCandy : public ZovComponentActive, public IUserInputTap {
    QLLBY_COMPONENT(ZovVendingCandy)

public:
    static constexpr const char* kShakeTween = "tw_shake";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;
    void OnTap(platform::Collider2D* collider) override;
    bool BlockBGMovement() override { return false; }

    bool IsShaking() const { return m_shaking; }
    size_t CandiesLeft() const { return m_availablePrize.size(); }

    platform::Ref<platform::Node> m_candyPlace;
    platform::Ref<ZovSurfacePart> m_prizeSurface;

private:
    void GiveCandy();

    std::vector<platform::Ref<ZovObject>> m_availablePrize;
    bool m_shaking = false;
    platform::Ref<SfxManager> m_sfxManager;
};
