/*
 * Forwards scene updates and screen requests to a view manager built in InitSceneController.
 * Before that, requests, listeners and updates are silently dropped, so a listener has to be added
 * after initialisation. Showing and hiding both end in one SwitchView call, told apart by the
 * flag.
 */
#include "framework/view/c_screen_manager.h"

#include "platform/data/component_registry.h"

using namespace platform;

QLLBY_REGISTER_COMPONENT(CScreenManager);
// The cast picks the overload taking just an id; HideScreen has a single form and needs none.
[[maybe_unused]] static const bool kShowScreenMethod = ComponentRegistry::RegisterMethod<CScreenManager, void>(
    "ShowScreen", static_cast<void (CScreenManager::*)(const std::string&)>(&CScreenManager::ShowScreen));
[[maybe_unused]] static const bool kHideScreenMethod =
    ComponentRegistry::RegisterMethod<CScreenManager, void>("HideScreen", &CScreenManager::HideScreen);

void CScreenManager::Describe(Fields& f) {
    QLLBY_FIELDS(f, m_transitionType, m_viewComponents, m_isStackable, m_onShowTweenId, m_onHideTweenId);
}

void CScreenManager::InitSceneController(ISceneStarter* sceneStarter) {
    // Shared ownership matters: a CScreen keeps a weak reference to its manager, which locks only
    // while a shared_ptr owns it.
    m_viewManager = std::make_shared<CViewManager>(m_transitionType, m_isStackable, m_onShowTweenId, m_onHideTweenId);
    m_viewManager->SetupViewComponents(sceneStarter, m_viewComponents);
}

void CScreenManager::UpdateSceneController(float dt) {
    if (m_viewManager) m_viewManager->UpdateViewManager(dt);
}

void CScreenManager::ShowScreen(const std::string& screenId, bool flag) {
    if (m_viewManager) m_viewManager->SwitchView(screenId, flag);
}

void CScreenManager::ShowScreen(const ViewNavigatorData& navData) { ShowScreen(navData.m_viewId, navData.m_flag); }

void CScreenManager::AddScreenListener(IViewListener* listener) {
    if (m_viewManager) m_viewManager->AddViewListener(listener);
}

void CScreenManager::StartSceneController(ISceneStarter*) {}
void CScreenManager::LateUpdateSceneController(float) {}
// The manager is kept here, so later requests still reach it.
void CScreenManager::DestroySceneController() {}
