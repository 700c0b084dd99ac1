/*
 * Runs one toasting round as a chain of callbacks: OnTap sinks the slots, OnSlotsDown turns
 * cooking on and raises them, OnSlotsUp turns it off and starts the smoke. Cooking thus lasts as
 * long as the rising tween. The toaster owns its tweener, so UpdateComponent has to advance it
 * along with the knob for the chain to move on.
 */
#include "props/food/zov_toaster.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/log.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"

QLLBY_REGISTER_COMPONENT(ZovToaster);

void ZovToaster::Describe(platform::Fields& f) {
    ZovCooker::Describe(f);
    QLLBY_FIELDS(f, m_switchButton, m_breadPlaces);
}

void ZovToaster::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitCooker(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    m_tweener = std::make_unique<CTweenChainer>();
    for (const auto& place : m_breadPlaces)
        if (ZovUnmoveColliderPart* p = place.Get()) m_tweener->Add(p->node(), false);
}

void ZovToaster::UpdateComponent(float dt) {
    m_knob.Update(dt);
    if (m_tweener) m_tweener->Update(dt);
}

void ZovToaster::AnimateButton(float to, std::function<void()> onDone) {
    m_knob.Start(m_switchButton ? m_switchButton->node() : nullptr, to, std::move(onDone));
}

void ZovToaster::OnTap(platform::Collider2D* pressedCol2D) {
    ZovTapArea* lever = m_switchButton.Get();
    ZovObject* owner = Owner();
    if (!lever || !pressedCol2D || lever->Collider2D() != pressedCol2D || m_isBusy || !owner ||
        owner->Parenting().Childs().empty())
        return;
    // Busy and the lever's turn must come before PlaySlots. If both slot tweens are missing, the
    // whole chain down to OnSlotsUp runs inside that call, and setting them afterwards would leave
    // the toaster busy with its lever on.
    m_isBusy = true;
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound("toaster_start");
    AnimateButton(KnobTurn::kOn);
    PlaySlots(kHideTween, [this] { OnSlotsDown(); });
}

void ZovToaster::PlaySlots(const char* id, std::function<void()> then) {
    // The callback is passed on without being moved, because it is still needed below when no
    // tween starts.
    if (m_tweener && m_tweener->PlayExistingTween(id, then)) return;
    platform::Log::Warning("ZovToaster on ", Owner() ? Owner()->name() : std::string("?"), ": the bread slots have no ",
                           id, " tween");
    then();
}

void ZovToaster::OnSlotsDown() {
    SetCanCook(true);
    PlaySlots(kShowTween, [this] { OnSlotsUp(); });
}

void ZovToaster::OnSlotsUp() {
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound("toaster_end");
    SetCanCook(false);
    m_isBusy = false;
    AnimateButton(KnobTurn::kOff);
    SetSmokeActive(true);
    // Busy is already cleared, so the lever works again during the five seconds of smoke.
    StartRoutine(StopSmokeLater());
}

platform::Routine ZovToaster::StopSmokeLater() {
    co_await platform::WaitSeconds{kSmokeAfterTime};
    SetSmokeActive(false);
}
