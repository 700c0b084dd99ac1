/*
 * Switches between waiting, when a timer blinks the indicator, and moving, when the tweener is
 * advanced instead. OnTap makes the change one way and OnRideDone, called when the tweens finish,
 * makes it back. Derived rides supply the tweens and sounds.
 */
#include "props/rides/zov_tap_ride.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_unmove_collider.h"

ZovTapRide::ZovTapRide() = default;
ZovTapRide::~ZovTapRide() = default;

void ZovTapRide::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_indicator);
}

platform::Node* ZovTapRide::Root() const { return Owner() ? Owner()->node() : node(); }

void ZovTapRide::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    m_tweener = std::make_unique<CTweenChainer>();
    // Called here and not in the constructor, where a virtual call would not yet reach the derived
    // ride.
    AddRideTweens(*m_tweener);
    m_timer.emplace(m_timerInterval);
    if (platform::Node* indicator = m_indicator.Get()) indicator->SetActive(false);
}

void ZovTapRide::UpdateComponent(float dt) {
    if (m_moving) {
        if (m_tweener) m_tweener->Update(dt);
        return;
    }
    // UpdateTimer returns true while time is left, so the code below runs once per interval: on
    // after 0.7 s, off after 1.4 s.
    if (!m_timer || m_timer->UpdateTimer(dt)) return;
    if (platform::Node* indicator = m_indicator.Get()) indicator->SetActive(!indicator->activeSelf());
    m_timer.emplace(m_timerInterval);
}

void ZovTapRide::OnTap(platform::Collider2D*) {
    if (!IsTappable()) return;
    if (SfxManager* sfx = m_sfxManager.Get()) {
        sfx->PlaySound(FirstSfx());
        sfx->PlaySound(SecondSfx());
    }
    m_timer.reset();
    if (platform::Node* indicator = m_indicator.Get()) indicator->SetActive(false);
    // Set before the tweens start, so that if they finished at once OnRideDone's false would still
    // be the last word.
    m_moving = true;
    DisableObjCol(true);
    // The ride may be gone when the tweens end, hence the ref.
    platform::Ref<ZovTapRide> self(this);
    m_tweener->PlayExistingAll([self] {
        if (ZovTapRide* ride = self.Get()) ride->OnRideDone();
    });
}

void ZovTapRide::OnRideDone() {
    m_moving = false;
    DisableObjCol(false);
    // The indicator was switched off by the tap, so it stays dark for one full interval before
    // blinking again.
    m_timer.emplace(m_timerInterval);
}

void ZovTapRide::DisableObjCol(bool isDisable) {
    platform::Node* root = Root();
    // Only a ride with static colliders of its own holds what is on it.
    if (root->GetComponents<ZovUnmoveCollider>().empty()) return;
    // The same pointer is given when adding and removing, so what is withdrawn is this ride's own
    // hold.
    for (ZovUnmoveCollider* c : root->GetComponentsInChildren<ZovUnmoveCollider>(true)) {
        if (isDisable)
            c->AddDisabler(this, true);
        else
            c->RemoveDisabler(this);
    }
}
