/*
 * Turns a matching event into a switch to the "Map" scene. The base class sees each event first,
 * and its result is not used. Home is also registered by name, so it can be called without an
 * event.
 */
#include "app/back_home.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/controllers/zov_game_controller.h"

QLLBY_REGISTER_COMPONENT(BackHome);

[[maybe_unused]] static const bool kHomeMethod =
    platform::ComponentRegistry::RegisterMethod<BackHome>("Home", &BackHome::Home);

void BackHome::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_backHomeEv);
}

void BackHome::InitComponent(ISceneStarter*, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_gameController = GameController();
}

bool BackHome::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    ZovComponentActive::OnReceiveEvent(ev, scope);
    if (!m_backHomeEv.Matches(ev, scope, false)) return false;
    Home();
    return true;
}

// With no game controller to ask, the call does nothing.
void BackHome::Home() {
    if (ZovGameController* game = m_gameController.Get()) game->ChangeScene("Map");
}
