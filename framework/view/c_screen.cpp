/*
 * Readies a screen for its view manager and ties its visibility to its scene object's active flag.
 */
#include "framework/view/c_screen.h"

#include "framework/view/i_view_manager.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"

using namespace platform;

QLLBY_REGISTER_COMPONENT(CScreen);

void CScreen::Describe(Fields& f) { f.Field("m_data", m_data); }

void CScreen::Setup(ISceneStarter*, IViewManager* viewManager) {
    if (!viewManager) return;
    m_viewManager = viewManager->weak_from_this();
    // Emptied first, so a repeated Setup does not list a tween twice.
    m_tweens.clear();
    for (ITween* tween : gameObject()->GetComponentsInChildren<ITween>(true)) m_tweens.emplace_back(tween);
    // Registered last, so the manager receives a view whose tweens are already collected.
    viewManager->AddView(this, m_data.m_isDefault);
}

bool CScreen::Visible() const { return gameObject()->activeSelf(); }

void CScreen::SetVisible(bool visible) { gameObject()->SetActive(visible); }
