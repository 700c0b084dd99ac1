/*
 * Switches on the main mask when the scene is initialised, then changes the canvas scaler's match
 * mode if the screen is wide enough; on other screens the scaler keeps the mode it has.
 */
#include "play/engine/controllers/zov_screen_controller.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/render/screen.h"

QLLBY_REGISTER_COMPONENT(ZovScreenController);

void ZovScreenController::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_mainCanvasScaler, m_screenModeIphoneX, m_mainMask);
}

void ZovScreenController::InitSceneController(ISceneStarter*) {
    if (platform::RectMask2D* mask = m_mainMask.Get()) mask->SetEnabled(true);
    // In float: an integer division would call 1990 by 1000 wide (1.99 > 1.99 must be false).
    const int height = platform::Screen::height();
    // Guards the division below; the mask is already on by then.
    if (height <= 0) return;
    const float ratio = static_cast<float>(platform::Screen::width()) / static_cast<float>(height);
    if (ratio > kWideScreenRatio)
        if (platform::CanvasScaler* scaler = m_mainCanvasScaler.Get()) scaler->SetScreenMatchMode(m_screenModeIphoneX);
}
