/*
 * Runs one wash cycle per button tap. OnTap shuts and locks the doors, shows the display and arms
 * a one-tick timer; UpdateComponent feeds that timer, and each expiry goes to Tick, which counts
 * down and finally undoes what the tap set up. The busy flag spans the whole cycle and keeps a
 * second tap from restarting it.
 */
#include "props/home/zov_washing_machine.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "framework/engine/ruvo_engine.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/physics/collider_2d.h"
#include "platform/resources/resources.h"
#include "platform/text/font.h"
#include "props/general/doors/zov_door.h"
#include "props/general/zov_auto_tween_shake.h"
#include "props/home/home_services.h"

QLLBY_REGISTER_COMPONENT(ZovWashingMachine);

void ZovWashingMachine::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_doorController, m_indexMainDoor, m_text, m_shaker);
}

void ZovWashingMachine::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    if (platform::Text* text = m_text.Get()) {
        if (auto font = platform::Resources::Load<platform::Font>(kDigitalFont)) text->SetFont(std::move(font));
        // The display stays hidden between cycles; OnTap shows it and the last Tick hides it
        // again.
        text->node()->SetActive(false);
    }
    if (ZovAutoTweenShake* shaker = m_shaker.Get()) shaker->InitAutoTween(Owner());
}

void ZovWashingMachine::ShowCount() {
    // The prefix already holds the leading zero, so 5 reads "0:05"; a count of 10 would read
    // "0:010", which is why the count must stay a single digit.
    if (platform::Text* text = m_text.Get()) text->SetText("0:0" + std::to_string(m_countDown));
}

void ZovWashingMachine::OnTap(platform::Collider2D* pressedCol2D) {
    // Taps on other colliders of the machine fall through here, and so does the button itself
    // while a cycle runs.
    if (!pressedCol2D || !pressedCol2D->node() || pressedCol2D->node()->name() != kButton || m_isBusy) return;
    ZovDoor* doors = m_doorController.Get();
    if (doors)
        for (size_t i = 0; i < doors->m_doorDatas.size(); ++i)
            if (doors->m_doorDatas[i].m_isOpen) doors->CloseDoor(static_cast<int>(i));
    ZovObject* owner = Owner();
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound("washing_machine", owner ? owner->node() : nullptr);
    if (ZovAutoTweenShake* shaker = m_shaker.Get()) shaker->PlayAutoTween("", {});
    m_isBusy = true;
    if (doors) doors->SetBusy(true);
    if (platform::Text* text = m_text.Get()) text->node()->SetActive(true);
    m_timer = Timer(kTickTime);
    m_countDown = kCountFrom;
    ShowCount();
}

void ZovWashingMachine::Tick() {
    // From 5, five ticks lower the count to 0 and rearm the timer, and a sixth finds 0 and ends
    // the cycle, so "0:00" stays up for one full tick.
    if (m_countDown > 0) {
        --m_countDown;
        ShowCount();
        m_timer = Timer(kTickTime);
        return;
    }
    // With the timer emptied, UpdateComponent stops calling Tick until the next tap.
    m_timer.reset();
    if (platform::Text* text = m_text.Get()) text->node()->SetActive(false);
    if (ZovDoor* doors = m_doorController.Get()) {
        doors->OpenDoor(m_indexMainDoor);
        doors->SetBusy(false);
    }
    m_isBusy = false;
    if (ZovGeneralParticlePool* pool = home::ParticlePool(GameController()); pool && Owner())
        pool->PlayParticle("WhiteBlink", Owner());
}

void ZovWashingMachine::UpdateComponent(float dt) {
    // A false return means the timer has run out. Tick then replaces or clears it, so one expiry
    // is handled once.
    if (m_timer && !m_timer->UpdateTimer(dt)) Tick();
}
