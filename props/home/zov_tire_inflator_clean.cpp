/*
 * Runs a pump that attaches to a flat tire and works it for a set number of strokes. OnSticked
 * remembers the tire and starts the run, UpdateComponent makes one stroke at a time, and
 * OnDonePumping tells the tire and frees the pump. m_isPumping covers the whole run and m_isBusy a
 * single stroke. Dragging is switched off for the run, so the pump is not carried away in the
 * middle.
 */
#include "props/home/zov_tire_inflator_clean.h"

#include <algorithm>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/drag/zov_draggable.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "props/home/home_services.h"
#include "props/home/zov_flat_tire.h"

QLLBY_REGISTER_COMPONENT(ZovTireInflatorClean);

void ZovTireInflatorClean::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_pumpingTimes, m_pumpTween, m_reset);
}

void ZovTireInflatorClean::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    // An authored 0 or negative count becomes 1, so a run has at least one stroke and Pump is not
    // given a total below 1.
    m_pumpingTimes = std::max(m_pumpingTimes, 1);
    m_draggable = home::ComponentOf<ZovDraggable>(Owner());
}

void ZovTireInflatorClean::OnStartGame() {
    ZovComponentActive::OnStartGame();
    if (ZovObject* owner = Owner()) owner->Tweener().PlayExistingTween(m_reset);
    SetDraggable(true);
}

void ZovTireInflatorClean::SetDraggable(bool statement) {
    if (ZovDraggable* drag = m_draggable.Get()) drag->SetIsActive(statement);
}

static ZovFlatTire* TireOf(ZovPlaceColliderPart* place) {
    return place ? home::ComponentOf<ZovFlatTire>(home::OwnerOf(place)) : nullptr;
}

void ZovTireInflatorClean::OnSticked(ZovPlaceColliderPart* placeColliderPart) {
    // Other places can hold the pump too; only a part named with the tire prefix starts a run.
    if (!home::PartName(placeColliderPart).starts_with(ZovFlatTire::kPlacePrefix)) return;
    m_currentFlatTire = TireOf(placeColliderPart);
    if (m_currentFlatTire.Get()) StartPumping();
}

void ZovTireInflatorClean::StartPumping() {
    SetDraggable(false);
    m_isPumping = true;
    // m_isBusy is left alone: if a stroke's tween is still playing, the first stroke of the new
    // run waits for it.
    m_currentPumpingTime = m_pumpingTimes;
}

void ZovTireInflatorClean::OnDonePumping() {
    // The tire is told before the reference is dropped. If it has gone in the meantime, the pump
    // is still released.
    if (ZovFlatTire* tire = m_currentFlatTire.Get()) tire->OnDonePumpFlatTire();
    m_currentFlatTire = nullptr;
    SetDraggable(true);
    m_isPumping = false;
}

bool ZovTireInflatorClean::IsValidToCollide(ZovPlaceColliderPart* placeColliderPart) {
    ZovFlatTire* tire = TireOf(placeColliderPart);
    // A tire that is already done is refused, as is a place whose owner has no tire.
    return tire && !tire->IsDone();
}

void ZovTireInflatorClean::UpdateComponent(float) {
    if (!m_isPumping) return;
    ZovObject* owner = Owner();
    if (!m_isBusy) {
        // Set before the tween is asked for, so its completion is what lets the next update begin
        // another stroke.
        m_isBusy = true;
        --m_currentPumpingTime;
        // Each stroke passes the full count, not the strokes left: with 3 strokes the tire gets
        // Pump(3) three times while the counter runs 2, 1, 0.
        if (ZovFlatTire* tire = m_currentFlatTire.Get()) tire->Pump(m_pumpingTimes);
        if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(SfxData("close_slide_door"), node());
        const bool playing = owner && owner->Tweener().PlayExistingTween(
                                          m_pumpTween, [self = platform::Ref<ZovTireInflatorClean>(this)] {
                                              if (ZovTireInflatorClean* me = self.Get()) me->m_isBusy = false;
                                          });
        // An object without the stroke's tween would otherwise stay busy for good.
        if (!playing) m_isBusy = false;
    }
    if (m_currentPumpingTime <= 0) OnDonePumping();
}
