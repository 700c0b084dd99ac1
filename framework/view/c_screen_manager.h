#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/view/c_view_manager.h"
#include "framework/engine/i_scene_controller.h"
#include "framework/view/view_navigator_data.h"
#include "platform/core/behaviour.h"

// A scene's screen switcher: sets up its view components with a view manager when the scene
// initialises and advances the view tweens every frame. The show operations are for the scene's
// UI controls; authored callbacks reach them as "ShowScreen" and "HideScreen" with the view id.
class CScreenManager : public platform::Behaviour, public ISceneController {
    QLLBY_COMPONENT(CScreenManager)

public:
    void ShowScreen(const std::string& screenId, bool flag);
    void ShowScreen(const ViewNavigatorData& navData);
    void ShowScreen(const std::string& screenId) { ShowScreen(screenId, true); }
    void HideScreen(const std::string& screenId) { ShowScreen(screenId, false); }
    void AddScreenListener(IViewListener* listener);

    // Null before the scene initialises.
    CViewManager* viewManager() const { return m_viewManager.get(); }

    void InitSceneController(ISceneStarter* sceneStarter) override;
    void StartSceneController(ISceneStarter* sceneStarter) override;
    void UpdateSceneController(float dt) override;
    void LateUpdateSceneController(float dt) override;
    void DestroySceneController() override;

    void Describe(platform::Fields& f) override;

    // Authored.
    TweenerType m_transitionType = TweenerType::Simultaneous;
    std::vector<platform::Ref<ViewComponent>> m_viewComponents;
    bool m_isStackable = false;
    std::string m_onShowTweenId = "onshowscreen";
    std::string m_onHideTweenId = "onhidescreen";

private:
    std::shared_ptr<CViewManager> m_viewManager;
};
