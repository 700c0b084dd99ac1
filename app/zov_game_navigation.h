/*
 * Declares a tappable sign that combines authored settings, namely destination, sound and popup,
 * with references found at setup. One active flag governs both what IsTappable reports and whether
 * OnTap acts.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_tap.h"

class SfxManager;
class ZovGameController;
class ZovPopup;
class ZovTapArea;

// A location sign: a tap leads into the location it names when the build has it.
class ZovGameNavigation : public ZovComponentActive, public IUserInputTap {
    QLLBY_COMPONENT(ZovGameNavigation)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }
    bool IsTappable() const { return IsActive(); }
    // Before InitComponent has filled m_tapAreas, this changes only the component's own flag.
    void SetActive(bool statement);

    std::string m_sceneID;
    std::string m_tapSfx;
    platform::Ref<ZovPopup> m_popUpComingSoon;

private:
    std::vector<platform::Ref<ZovTapArea>> m_tapAreas;
    platform::Ref<SfxManager> m_sfxManager;
    platform::Ref<ZovGameController> m_gameController;
};
