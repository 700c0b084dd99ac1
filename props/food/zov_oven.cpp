/*
 * Runs one baking at a time, guarded by m_isBusy. A tap leads through OnStartCook to StartBaking,
 * which shuts the door and starts the timer; UpdateComponent waits for the timer, turns the knob
 * back and then calls OnDoneCook, which undoes what StartBaking set up. The two cooking steps are
 * virtual, so a derived oven can change them.
 */
#include "props/food/zov_oven.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/physics/colliders/zov_surface_part.h"
#include "props/general/doors/zov_door.h"

QLLBY_REGISTER_COMPONENT(ZovOven);

void ZovOven::Describe(platform::Fields& f) {
    ZovCooker::Describe(f);
    QLLBY_FIELDS(f, m_doorController, m_cookDuration, m_switchButton, m_otherTapAreaForCook, m_onCookSfx);
}

void ZovOven::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitOven(sceneStarter, sceneController);
}

void ZovOven::InitOven(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitCooker(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

bool ZovOven::IsArea(const platform::Ref<ZovTapArea>& area, const platform::Collider2D* pressed) {
    const ZovTapArea* a = area.Get();
    return a && pressed && a->Collider2D() == pressed;
}

void ZovOven::AnimateButton(float to, std::function<void()> onDone) {
    m_knob.Start(m_switchButton ? m_switchButton->node() : nullptr, to, std::move(onDone));
}

void ZovOven::OnTap(platform::Collider2D* pressedCol2D) {
    if (m_isBusy) return;
    if (IsArea(m_switchButton, pressedCol2D)) {
        AnimateButton(KnobTurn::kOn);
        // The knob starts the oven even when it is empty; the other areas pass true and need
        // something inside.
        OnStartCook(false);
        return;
    }
    for (const auto& area : m_otherTapAreaForCook)
        if (IsArea(area, pressedCol2D)) return OnStartCook(true);
}

void ZovOven::OnStartCook(bool checkIfFoodExist) {
    if (checkIfFoodExist) {
        ZovSurfacePart* surface = CookerSurface();
        // Content is judged by the child nodes of the cooker surface, so no surface counts as
        // empty.
        if (!surface || surface->node()->childCount() == 0) return;
    }
    StartBaking();
}

void ZovOven::StartBaking() {
    m_isBusy = true;
    if (ZovDoor* door = m_doorController.Get()) {
        if (!door->m_doorDatas.empty() && door->m_doorDatas[0].m_isOpen) door->CloseDoor(0);
        door->SetBusy(true);
    }
    SetCanCook(true);
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(m_onCookSfx, node(), 0);
    SetSmokeActive(true);
    m_cookTimer.emplace(m_cookDuration);
}

void ZovOven::UpdateComponent(float dt) {
    m_knob.Update(dt);
    // As used here, UpdateTimer returns true while time remains. Resetting the timer on the next
    // line keeps the ending from running again in later frames.
    if (!m_cookTimer || m_cookTimer->UpdateTimer(dt)) return;
    m_cookTimer.reset();
    if (m_switchButton)
        AnimateButton(KnobTurn::kOff, [this] { OnDoneCook(); });
    else
        OnDoneCook();
}

// An override has to call this version or clear m_isBusy itself, or OnTap will ignore every later
// tap.
void ZovOven::OnDoneCook() {
    SetCanCook(false);
    SfxManager* sfx = m_sfxManager.Get();
    if (sfx) sfx->PlaySound(kDoneSfx);
    ZovDoor* door = m_doorController.Get();
    if (door && !door->m_doorDatas.empty()) door->OpenDoor(0);
    SetSmokeActive(false);
    if (door) door->SetBusy(false);
    m_isBusy = false;
    // Stops the sound that StartBaking began, matched by its name and this node.
    if (sfx) sfx->StopAudioByName(m_onCookSfx.m_sfxName, node(), false);
}
