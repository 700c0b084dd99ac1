/*
 * Maps each screen shape to fixed placement values and passes them to the Adjust methods. The two
 * tablet shapes share one background position and a scale of 1.05. The empty overrides leave
 * whatever placement is there at the time, so they do not undo an earlier call for another shape.
 */
#pragma once
#include "characters/custom/i_character_ui_screen_controller.h"
#include "platform/core/behaviour.h"
#include "platform/core/node.h"
#include "platform/core/vector2.h"

// Places the dressing page's background and its two characters for the screen's shape.
class ScreenControllerModifyCharacters : public platform::Behaviour, public ICharacterUIScreenController {
    QLLBY_COMPONENT(ScreenControllerModifyCharacters)

public:
    void Describe(platform::Fields& f) override;
    void AdjustForIPad() override { AdjustCharBG({-5.8f, 0.8f}, 1.05f); }
    void AdjustForIpadMini() override { AdjustCharBG({-5.8f, 0.8f}, 1.05f); }
    void AdjustForAndroidCommon() override {}
    void AdjustForIphoneX() override {}
    // The background keeps the tablet position but at scale 1.0, and this is the one shape that
    // also moves the characters.
    void AdjustForSmallerDevice() override {
        AdjustCharX(0.1f);
        AdjustCharBG({-5.8f, 0.8f}, 1.0f);
    }

    void AdjustCharBG(platform::Vector2 pos, float scale);
    void AdjustCharX(float x);
    void AdjustCharScale(float scale);

    platform::Ref<platform::Node> m_charBG;
    platform::Ref<platform::Node> m_adultCustomization;
    platform::Ref<platform::Node> m_kidCustomization;
};
