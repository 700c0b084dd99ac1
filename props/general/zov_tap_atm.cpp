/*
 * Blinks an indicator light on a tap and then hands out one banknote. InitComponent hides the
 * notes and queues them in m_money, and OnTap starts the blinking. UpdateComponent then alternates
 * between lit and dark each time the timer runs out, and calls HandOut after the last dark step.
 */
#include "props/general/zov_tap_atm.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_surface_part.h"
#include "props/general/surface_hand_out.h"

QLLBY_REGISTER_COMPONENT(ZovTapAtm);

void ZovTapAtm::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_moneyPlace, m_indicator, m_atmSurface);
}

void ZovTapAtm::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    // Emptied first so that a second init does not queue the notes twice.
    m_money.clear();
    if (platform::Node* place = m_moneyPlace.Get())
        for (const platform::Ref<platform::Node>& note : place->children()) {
            // Kept in child order, which is also the order in which the notes are handed out.
            m_money.push_back(note);
            note->SetActive(false);
        }
}

void ZovTapAtm::OnTap(platform::Collider2D*) {
    // Also refuses taps during a blink run, which would otherwise start the timer and sounds
    // again.
    if (!IsTappable()) return;
    ZovObject* owner = Owner();
    if (SfxManager* sfx = m_sfxManager.Get()) {
        platform::Node* at = owner ? owner->node() : nullptr;
        sfx->PlaySound("atm", at);
        sfx->PlaySound("atm", at, 1, 0.2f);
    }
    m_isBlinking = true;
    m_isFadeIn = true;
    m_timer.emplace(kBlinkStep);
}

void ZovTapAtm::SetIndicatorAlpha(float alpha) {
    if (platform::SpriteRenderer* light = m_indicator.Get()) {
        platform::Color c = light->color();
        c.a = alpha;
        light->SetColor(c);
    }
}

void ZovTapAtm::UpdateComponent(float dt) {
    if (!m_isBlinking || !m_timer || m_timer->UpdateTimer(dt)) return;
    m_timer.emplace(kBlinkStep);
    if (m_isFadeIn) {
        SetIndicatorAlpha(0.5f);
    } else {
        // Counted on the dark step, so a blink is one lit and one dark step. With 3 blinks of two
        // 0.05 steps, the note comes after 6 steps, about 0.3 after the tap.
        ++m_blinkCount;
        SetIndicatorAlpha(0);
        if (m_blinkCount >= kBlinks) {
            m_blinkCount = 0;
            m_timer.reset();
            m_isBlinking = false;
            HandOut();
        }
    }
    m_isFadeIn = !m_isFadeIn;
}

void ZovTapAtm::HandOut() {
    while (!m_money.empty() && !m_money.front()) m_money.erase(m_money.begin());
    // The loop above dropped notes whose node is gone, so the list can be empty here although the
    // tap was accepted.
    if (m_money.empty()) return;
    platform::Node* note = m_money.front().Get();
    // Taken off the queue before it is shown, so a note is handed out once.
    m_money.erase(m_money.begin());
    note->SetActive(true);
    HandOutOnSurface(GameController(), note->GetComponent<ZovObject>(), m_atmSurface.Get());
}
