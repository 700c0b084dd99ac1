/*
 * Scales the menu background once at scene start and can raise a row of bottom objects. The scale
 * depends on the screen's shape first and, for screens that are not very wide, on the heights of
 * the background and the main rectangle as they stand at that moment.
 */
#include "app/menu/main_screen_controller.h"

#include <cmath>

#include "app/qllby_zov_system.h"
#include "framework/engine/i_scene_starter.h"
#include "framework/engine/ruvo_engine.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/render/screen.h"
#include "platform/ui/rect_transform.h"

QLLBY_REGISTER_COMPONENT(MainScreenController);

void MainScreenController::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_main, m_bg, m_bottomObjectLists, m_elevationY);
}

void MainScreenController::InitSceneController(ISceneStarter* sceneStarter) {
    RuvoEngine* engine = sceneStarter ? sceneStarter->Engine() : nullptr;
    m_system = engine ? engine->GetSystem<QllbyZovSystem>() : nullptr;
    // This build runs no cross-promotion banner, so the bottom row stays where it is authored.
}

void MainScreenController::LiftBottomObjects(bool bannerActive) {
    if (!bannerActive) return;
    for (auto& ref : m_bottomObjectLists)
        if (platform::RectTransform* r = ref.Get()) {
            platform::Vector2 p = r->anchoredPosition();
            // Added to the current position, so each call with an active banner lifts the row by a
            // further m_elevationY.
            p.y += m_elevationY;
            r->SetAnchoredPosition(p);
        }
}

float MainScreenController::BackgroundScale(float w, float h, float mainHeight, float bgHeight) {
    // A 2400 by 1000 screen has the ratio 2.4, over 2.2, so the heights are ignored and the scale
    // is 0.9; the h test avoids dividing by zero.
    if (h > 0 && w / h > kWideRatio) return kWideScale;
    if (mainHeight == 0) return 1.0f;
    // With heights 1000 and 950 this is 50 / 1000 + 0.05 = 0.1, for a scale of 1.1.
    const float s = std::trunc(mainHeight - bgHeight) / mainHeight + kHeightMargin;
    return 1.0f + s;
}

void MainScreenController::StartSceneController(ISceneStarter*) {
    platform::RectTransform* bg = m_bg.Get();
    platform::RectTransform* main = m_main.Get();
    if (!bg || !main) return;
    const float scale =
        BackgroundScale(static_cast<float>(platform::Screen::width()), static_cast<float>(platform::Screen::height()),
                        main->rect().height, bg->rect().height);
    bg->node()->SetLocalScale({scale, scale, bg->node()->localScale().z});
}
