/*
 * Picks a fixed row length for three of the five screen shapes: 4 or 5 on the tablets and 7 on
 * smaller devices. The empty overrides keep the grid's present count, so they do not bring back an
 * earlier layout.
 */
#pragma once
#include "characters/custom/i_character_ui_screen_controller.h"
#include "platform/core/behaviour.h"
#include "platform/ui/grid_layout_group.h"

// How many characters the selection grid puts in a row for the screen's shape.
class ScreenControllerSelectCharacter : public platform::Behaviour, public ICharacterUIScreenController {
    QLLBY_COMPONENT(ScreenControllerSelectCharacter)

public:
    void Describe(platform::Fields& f) override;
    void AdjustForIPad() override { SetPerRow(4); }
    void AdjustForIpadMini() override { SetPerRow(5); }
    void AdjustForAndroidCommon() override {}
    void AdjustForIphoneX() override {}
    void AdjustForSmallerDevice() override { SetPerRow(7); }

    platform::Ref<platform::GridLayoutGroup> m_characterScrollContent;

private:
    void SetPerRow(int count);
};
