/*
 * Turns a tap into a move to the scene named by m_sceneID, or into a popup when that scene is
 * unavailable. Setup caches the managers and the child tap areas. SetActive then switches this
 * component and those areas together, and OnTap tests the same active flag.
 */
#include "app/zov_game_navigation.h"

#include "app/store_constants.h"
#include "app/zov_popup.h"
#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/i_scene_starter.h"
#include "framework/engine/lookup.h"
#include "framework/engine/ruvo_engine.h"
#include "framework/ext/value/unicode_text.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/input/zov_tap_area.h"

QLLBY_REGISTER_COMPONENT(ZovGameNavigation);

void ZovGameNavigation::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_sceneID, m_tapSfx, m_popUpComingSoon);
}

void ZovGameNavigation::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    m_gameController = GameController();
    m_tapAreas.clear();
    for (ZovTapArea* area : node()->GetComponentsInChildren<ZovTapArea>(false)) m_tapAreas.emplace_back(area);
}

void ZovGameNavigation::OnTap(platform::Collider2D*) {
    if (!IsActive()) return;
    // The lowercase form serves both the availability check and the move, so "Park" and "park"
    // name the same scene.
    const std::string id = UnicodeText::ToLowerAscii(m_sceneID);
    if (SfxManager* sfx = m_sfxManager.Get(); sfx && !m_tapSfx.empty()) sfx->PlaySound(SfxData(m_tapSfx));
    // The popup belongs to the unavailable case alone. An available scene without a game
    // controller does nothing beyond the tap sound.
    if (StoreConstants::CheckSceneAvailability(id)) {
        if (ZovGameController* game = m_gameController.Get()) game->ToGame(id);
    } else if (ZovPopup* popup = m_popUpComingSoon.Get()) {
        popup->Open();
    }
}

void ZovGameNavigation::SetActive(bool statement) {
    SetIsActive(statement);
    // The list dates from InitComponent, so a tap area added later is not switched here.
    for (auto& area : m_tapAreas)
        if (ZovTapArea* a = area.Get()) a->SetIsActive(statement);
}
