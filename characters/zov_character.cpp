#include "characters/zov_character.h"

#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/physics/colliders/zov_unmove_collider.h"

QLLBY_REGISTER_COMPONENT(ZovCharacter);

void ZovCharacter::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    f.Field("m_charId", m_charId);
    f.Field("m_isAdult", m_isAdult);
    f.Field("m_view", m_view);
}

void ZovCharacter::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_characterController = std::make_unique<ZovCharacterGameController>(Owner(), this);
}

ICharacterView* ZovCharacter::View() const {
    if (ICharacterView* v = m_view.Get()) return v;
    return node() ? node()->GetComponent<ICharacterView>() : nullptr;
}

void ZovCharacter::SetView(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ICharacterView* view = View();
    if (!view || view->IsInitialised()) return;
    if (auto* game = dynamic_cast<ZovGameController*>(sceneController)) GameController = game;
    view->InitCharacterView(sceneStarter, this);
}

void ZovCharacter::ToggleCharacterDisabler(bool statement, IUnmoveColliderDisabler* disabler) {
    if (!node() || !disabler) return;
    for (ZovUnmoveCollider* c : node()->GetComponentsInChildren<ZovUnmoveCollider>(true)) {
        if (statement) c->RemoveDisabler(disabler);
        else c->AddDisabler(disabler, true);
    }
}
