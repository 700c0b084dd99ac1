/*
 * Holds the scale and the panel position for each screen shape and gives them to Fit. Tablets
 * shrink the controls to 0.9 or 0.95 and put the panels at y 45, while smaller devices use 0.85
 * and y -25. These are absolute values, so a repeated call gives the same result, and the empty
 * overrides change nothing.
 */
#pragma once
#include "characters/custom/i_character_ui_screen_controller.h"
#include "platform/core/behaviour.h"
#include "platform/core/vector2.h"
#include "platform/ui/rect_transform.h"

// Scales the dressing page's controls and lifts its bottom panels for the screen's shape.
class ScreenControllerUIModifyCharacters : public platform::Behaviour, public ICharacterUIScreenController {
    QLLBY_COMPONENT(ScreenControllerUIModifyCharacters)

public:
    void Describe(platform::Fields& f) override;
    void AdjustForIPad() override { Fit(0.9f, {0, 45}); }
    void AdjustForIpadMini() override { Fit(0.95f, {0, 45}); }
    void AdjustForAndroidCommon() override {}
    void AdjustForIphoneX() override {}
    void AdjustForSmallerDevice() override { Fit(0.85f, {0, -25}); }

    platform::Ref<platform::RectTransform> m_content;
    platform::Ref<platform::RectTransform> m_panelBottomAdult;
    platform::Ref<platform::RectTransform> m_panelBottomKid;

private:
    void Fit(float contentScale, platform::Vector2 panels);
};
