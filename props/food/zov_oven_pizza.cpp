/*
 * Runs an oven whose baking is gated by a fire that a knob switches on and off. A tap on the knob
 * flips one flag, and the knob's turn, the flame's fade and the gate in OnStartCook all follow
 * from that flag, which is also what gets saved. Changes made in play are animated, while start-up
 * and loading put the flame and knob straight into their end state.
 */
#include "props/food/zov_oven_pizza.h"

#include "framework/audio/sfx_manager.h"
#include "framework/ext/render/sprite_renderer_extensions.h"
#include "framework/ext/scene/transform_ext.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "props/general/doors/zov_door.h"

QLLBY_REGISTER_COMPONENT(ZovOvenPizza);

void ZovOvenPizza::Describe(platform::Fields& f) {
    ZovOven::Describe(f);
    QLLBY_FIELDS(f, m_fireSwitch, m_fireSprite, m_fireOnSfx, m_fireIsOn);
}

void ZovOvenPizza::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitOven(sceneStarter, sceneController);
    ShowFireAtOnce();
}

void ZovOvenPizza::ShowFireAtOnce() {
    if (platform::SpriteRenderer* fire = m_fireSprite.Get()) SpriteRendererExtensions::SetAlpha(fire, m_fireIsOn ? 1.0f : 0.0f);
    if (ZovTapArea* knob = m_fireSwitch.Get())
        TransformExt::SetLocalRotation(knob->node(), m_fireIsOn ? KnobTurn::kOn : KnobTurn::kOff);
}

void ZovOvenPizza::UpdateComponent(float dt) {
    ZovOven::UpdateComponent(dt);
    if (m_interFade) m_interFade->Run(dt);
}

void ZovOvenPizza::AnimateFireButton(float to, std::function<void()> onDone) {
    m_knob.Start(m_fireSwitch ? m_fireSwitch->node() : nullptr, to, std::move(onDone));
}

void ZovOvenPizza::AnimateFire(float to) {
    m_interFade.reset();
    platform::SpriteRenderer* fire = m_fireSprite.Get();
    if (!fire) return;
    // The fade starts from the sprite's present alpha, so a switch in mid-fade does not jump: at
    // 0.4, turning off runs from 0.4 to 0 over the full 0.5 s.
    m_interFade = std::make_unique<InterpolationFloat>(fire->color().a, to, kFadeTime);
    m_interFade->OnLerp = [this](float a) {
        if (platform::SpriteRenderer* f = m_fireSprite.Get()) SpriteRendererExtensions::SetAlpha(f, a);
    };
    m_interFade->OnDone = [this] { m_interFade.reset(); };
}

void ZovOvenPizza::ToggleFire() {
    m_fireIsOn = !m_fireIsOn;
    if (m_fireIsOn)
        if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(m_fireOnSfx, nullptr, 0);
    AnimateFireButton(m_fireIsOn ? KnobTurn::kOn : KnobTurn::kOff);
    AnimateFire(m_fireIsOn ? 1.0f : 0.0f);
}

void ZovOvenPizza::OnTap(platform::Collider2D* pressedCol2D) {
    // Taps are dropped while busy, so the knob cannot put out the fire during that time.
    if (m_isBusy) return;
    if (IsArea(m_fireSwitch, pressedCol2D)) {
        ToggleFire();
        ZovDoor* door = m_doorController.Get();
        // The flag has flipped by now, so this starts a baking only when the tap lit the fire;
        // after putting it out, the test in OnStartCook stops the call.
        if (door && !door->m_doorDatas.empty() && !door->m_doorDatas[0].m_isOpen) OnStartCook(false);
    }
    for (const auto& area : m_otherTapAreaForCook)
        if (IsArea(area, pressedCol2D)) {
            OnStartCook(false);
            break;
        }
}

void ZovOvenPizza::OnStartCook(bool checkIfFoodExist) {
    if (m_fireIsOn) ZovOven::OnStartCook(checkIfFoodExist);
}

ZovOvenPizzaSaveModel ZovOvenPizza::SaveState(ObjectData*, bool) { return {m_fireIsOn ? 1 : 0}; }

void ZovOvenPizza::LoadState(const ZovOvenPizzaSaveModel& model) {
    m_fireIsOn = model.m_isFireOn == 1;
    ShowFireAtOnce();
}
