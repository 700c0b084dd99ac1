/*
 * Loads the spade with cement and uses it up while drawing on a wall. The alpha of
 * m_indicatorSprite doubles as the load: touching cement sets it to 1, and drawing lowers it along
 * with m_timer. Drawing runs only while m_isDrawing is set, which takes a loaded spade on the wall
 * place. OnDragged turns that flag on; leaving the wall, ending the drag or running out turns it
 * off.
 */
#include "props/home/zov_spade.h"

#include <algorithm>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "props/general/i_cement.h"
#include "props/home/home_services.h"

QLLBY_REGISTER_COMPONENT(ZovSpade);

void ZovSpadeSaveModel::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_indicatorAlpha, m_timer); }

void ZovSpade::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_color, m_indicatorSprite, m_pointingPosition);
}

void ZovSpade::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    // Clears the timer, so a LoadState that restores one has to come after this.
    m_timer.reset();
    if (const platform::Node* tip = m_pointingPosition.Get()) m_lastPosition = {tip->position().x, tip->position().y};
}

float ZovSpade::IndicatorAlpha() const {
    const platform::SpriteRenderer* indicator = m_indicatorSprite.Get();
    // A missing indicator reads as an empty spade, so touching the wall does not start drawing.
    return indicator ? indicator->color().a : 0;
}

void ZovSpade::OnDragged(IPlaceColliderTrigger*, const ColliderTriggerData& colliderData) {
    ZovUnmoveColliderPart* place = colliderData.collidedPart2.Get();
    const std::string name = home::PartName(place);
    if (name == kCementPlace && home::MoverIs(colliderData, ObjectType::WallTool)) {
        if (auto* cement = home::ComponentOf<ICement>(home::OwnerOf(place))) {
            cement->Trashing();
            home::SetAlpha(m_indicatorSprite.Get(), 1);
            home::Puff(GameController(), Owner());
            // If the spade is already on the wall, no new wall contact is needed: drawing starts
            // here, with a full timer replacing any old one.
            if (m_onDrawArea) {
                m_isDrawing = true;
                m_timer.emplace(kFullTimer);
            }
        }
    }
    if (name == kWallPlace) {
        m_onDrawArea = true;
        if (home::MoverIs(colliderData, ObjectType::WallTool) && IndicatorAlpha() > 0) {
            m_isDrawing = true;
            // An existing timer is kept, so leaving the wall and coming back resumes the remaining
            // load instead of refilling it.
            if (!m_timer) m_timer.emplace(kFullTimer);
        }
    }
}

void ZovSpade::OnExitPlace(IPlaceColliderTrigger*, const ColliderTriggerData& colliderData) {
    if (home::PartName(colliderData.collidedPart2.Get()) != kWallPlace) return;
    // The timer is left alone here, as it holds what remains of the load.
    m_isDrawing = false;
    m_onDrawArea = false;
}

void ZovSpade::OnEndDrag() {
    m_isDrawing = false;
    // Stops by the name that OnStartDraw plays, so both must use the same constant.
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->StopAudioByName(kSfx, nullptr, false, 0);
}

void ZovSpade::OnStartDraw(const std::string&) {
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(kSfx, nullptr, 1, 0, false, 0.4f);
}

void ZovSpade::UpdateComponent(float dt) {
    if (!m_isDrawing) return;
    TrackTip();
    if (!m_timer) return;
    m_timer->UpdateTimer(dt);
    // The alpha is the timer's reading as a share of kFullTimer: a reading of half the full time
    // shows 0.5.
    home::SetAlpha(m_indicatorSprite.Get(), m_timer->GetDeltaTime() / kFullTimer);
    if (!m_timer->UpdateTimer(dt)) {
        m_timer.reset();
        m_isDrawing = false;
        // Zero alpha also blocks the wall branch of OnDragged until cement sets it to 1 again.
        home::SetAlpha(m_indicatorSprite.Get(), 0);
    }
}

ZovSpadeSaveModel ZovSpade::SaveState(ObjectData*, bool) {
    // 0 stands for no timer, and LoadState creates one only for a value above 0.
    return {IndicatorAlpha(), m_timer ? m_timer->GetDeltaTime() : 0.0f};
}

void ZovSpade::LoadState(const ZovSpadeSaveModel& model) {
    home::SetAlpha(m_indicatorSprite.Get(), model.m_indicatorAlpha);
    // The cap keeps the ratio used for the indicator's alpha from starting above 1.
    if (model.m_timer > 0) m_timer.emplace(std::min(model.m_timer, kFullTimer));
}
