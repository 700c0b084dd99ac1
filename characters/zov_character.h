#pragma once
#include <memory>
#include <string>

#include "characters/activity/zov_character_game_controller.h"
#include "characters/i_character_view.h"
#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"
#include "play/physics/colliders/i_unmove_collider_disabler.h"

class ZovGameController;
class ZovSceneController;

// The character component of a character's play object.
class ZovCharacter : public ZovComponentActive, public IUnmoveColliderDisabler {
    QLLBY_COMPONENT(ZovCharacter)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;

    // Sets the view up once: the authored view, else the one on this node; none does nothing.
    void SetView(ISceneStarter* sceneStarter, ZovSceneController* sceneController);
    ICharacterView* View() const;
    // Switches the static colliders of the character and of everything it holds off (false:
    // the disabler is added, dropped again when a drag starts) or back on (true: removed).
    void ToggleCharacterDisabler(bool statement, IUnmoveColliderDisabler* disabler);
    // Made at initialisation; null before.
    ZovCharacterGameController* CharacterController() const { return m_characterController.get(); }

    // The key of the character's record, authored ("adult1").
    std::string m_charId;
    bool m_isAdult = true;
    platform::Ref<ICharacterView> m_view;
    platform::Ref<ZovGameController> GameController;
    // The location the character is in; empty while it waits in the side panel.
    std::string CurrentScene;

private:
    std::unique_ptr<ZovCharacterGameController> m_characterController;
};
