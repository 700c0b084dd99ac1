/*
 * Moves the frog sideways with a drag and fires its tongue when the drag or press ends. The shot
 * is a routine that raises the tongue from its hidden height to local y 0, reports the tip's
 * position at each step, holds, and draws it back. m_canDrag is false during the shot and so
 * refuses both new drags and new shots. Listeners on the two lists decide what a move or a tip
 * position leads to.
 */
#include "props/rides/zov_frog_gun.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/node.h"
#include "platform/core/time.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_mask.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/objects/zov_object.h"

QLLBY_REGISTER_COMPONENT(ZovFrogGun);

void ZovFrogGun::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_tounge, m_hitBox);
}

void ZovFrogGun::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_controller = GameController();
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    m_camera = m_controller ? m_controller->MainCamera() : nullptr;
    platform::Node* tongue = m_tounge.Get();
    platform::Node* holder = tongue ? tongue->parent() : nullptr;
    if (auto* mask = holder ? holder->GetComponent<platform::SpriteMask>() : nullptr) {
        const float h = mask->bounds().size().y;
        // Out is local y 0; hidden is a mask's height below that, however often the scene is built.
        platform::Vector3 p = tongue->localPosition();
        p.y = -h;
        tongue->SetLocalPosition(p);
        // A mask 1 unit high gives a speed of 5 units a second, so the tongue is out after 0.2
        // seconds whatever the mask's size.
        m_shootSpeed = h / kExtendTime;
    }
    // Read after the mask has placed the tongue, so the rest height is the hidden one; the way
    // back ends here.
    if (tongue) m_toungeInitialPosition = tongue->localPosition().y;
}

platform::Vector2 ZovFrogGun::FingerLocal(platform::Vector2 screen) const {
    platform::Camera* camera = m_camera.Get();
    ZovObject* owner = Owner();
    if (!camera || !owner) return {};
    const platform::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    // The frog is moved by its local position, so the finger has to be converted into the same
    // parent space before the two are compared.
    platform::Node* parent = owner->node()->parent();
    const platform::Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
    return {local.x, local.y};
}

void ZovFrogGun::OnStartSDrag(const SwipeEventData& ev) {
    ZovObject* owner = Owner();
    if (!m_canDrag || !owner) return;
    if (SfxManager* sfx = m_sfxManager.Get(); sfx && !sfx->IsSoundPlaying("frog")) sfx->PlaySound("frog");
    m_isDragging = true;
    // Keeps the gap between frog and finger so the frog doesn't jump when grabbed: with the frog
    // at 2 and the finger at 1.5 the gap is 0.5, and a finger at 3 puts the frog at 3.5.
    m_hDifference = owner->node()->localPosition().x - FingerLocal(ev.Pos).x;
}

void ZovFrogGun::OnDrag(const SwipeEventData& ev) {
    ZovObject* owner = Owner();
    if (!m_isDragging || !owner) return;
    platform::Node* node = owner->node();
    platform::Vector3 p = node->localPosition();
    p.x = FingerLocal(ev.Pos).x + m_hDifference;
    node->SetLocalPosition(p);
    const platform::Vector2 at{p.x, p.y};
    // Called after the frog has moved, so a listener can still correct its position, for example
    // at a limit.
    for (auto& listener : OnGunMove)
        if (listener) listener(at);
}

void ZovFrogGun::OnEndDrag(const SwipeEventData&) {
    // A drag that was refused at its start ends here without a shot.
    if (!m_isDragging) return;
    m_isDragging = false;
    Shoot();
}

void ZovFrogGun::OnReleasePress() {
    // The press ends before the drag does; a drag shoots on its own end.
    if (!m_isDragging) Shoot();
}

void ZovFrogGun::Shoot() {
    // Without a mask to measure, the tongue has no speed and would never come back.
    if (!m_canDrag || m_shootSpeed <= 0) return;
    StartRoutine(ShotRoutine());
}

platform::Routine ZovFrogGun::ShotRoutine() {
    if (SfxManager* sfx = m_sfxManager.Get()) {
        sfx->PlaySound("cute_button");
        sfx->PlaySound("dolphin_jump");
    }
    m_canDrag = false;
    platform::Node* tongue = m_tounge.Get();
    if (!tongue) {
        m_canDrag = true;
        co_return;
    }
    // The body runs before the test, so the step that reaches or passes 0 is also reported to the
    // listeners. With speed 5 and frames of 0.05 seconds, a tongue hidden at -1 rises 0.25 a step
    // and needs about four.
    do {
        platform::Vector3 p = tongue->localPosition();
        p.y += m_shootSpeed * platform::Time::deltaTime();
        tongue->SetLocalPosition(p);
        if (platform::Node* tip = m_hitBox.Get()) {
            const platform::Vector3 w = tip->position();
            for (auto& listener : OnCheckHitBox)
                if (listener) listener({w.x, w.y});
        }
        // No wait after the last step, so an overshoot is corrected below within the same frame.
        if (tongue->localPosition().y < 0) co_await platform::NextFrame{};
    } while (tongue->localPosition().y < 0);
    platform::Vector3 p = tongue->localPosition();
    // Takes back the overshoot: a tongue that got to 0.1 holds at exactly 0.
    tongue->SetLocalPosition({p.x, 0, p.z});
    co_await platform::WaitSeconds{kHoldTime};
    while (tongue->localPosition().y > m_toungeInitialPosition) {
        platform::Vector3 q = tongue->localPosition();
        q.y -= m_shootSpeed * platform::Time::deltaTime();
        tongue->SetLocalPosition(q);
        if (q.y > m_toungeInitialPosition) co_await platform::NextFrame{};
    }
    p = tongue->localPosition();
    // Removes the overshoot of the way down, so errors don't add up from shot to shot.
    tongue->SetLocalPosition({p.x, m_toungeInitialPosition, p.z});
    m_canDrag = true;
}
