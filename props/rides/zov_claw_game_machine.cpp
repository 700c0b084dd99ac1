/*
 * Steers the claw from the held buttons each frame and, when the pick button is released, runs a
 * grab as a chain of tweens and routines. The two share m_pickingProgress, which blocks steering
 * until the grab ends or the coin is removed. Each grab has a run number that its tween ends and
 * its drop compare with the current one, so an aborted grab cannot carry on into a newer one. The
 * prize list says what may be grabbed, while a prize's parent node says whether it is in the pool,
 * at the claw or in the chute. The lights are updated separately, whatever the claw is doing.
 */
#include "props/rides/zov_claw_game_machine.h"

#include <algorithm>
#include <cmath>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/ext/render/sprite_renderer_extensions.h"
#include "platform/core/mathf.h"
#include "platform/core/node.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/particles/zov_general_particle_pool.h"
#include "play/physics/colliders/zov_surface_part.h"
#include "play/physics/gravity/zov_gravity_controller.h"
#include "play/physics/layers/zov_layer_controller.h"
#include "props/rides/zov_claw_button.h"

QLLBY_REGISTER_COMPONENT(ZovClawGameMachine);

namespace {
constexpr const char* kMoveSfx = "machine_move";
}  // namespace

void ZovClawGameMachine::Describe(platform::Fields& f) {
    ZovGameMachine::Describe(f);
    QLLBY_FIELDS(f, m_claw, m_leftButton, m_rightButton, m_pickButton, m_leftLimit, m_rightLimit, m_prizePool,
                 m_pickRegion, m_dropRegion, m_prizeSurface, m_lights);
}

void ZovClawGameMachine::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovGameMachine::InitComponent(sceneStarter, sceneController);
}

void ZovClawGameMachine::AfterInitComponent() {
    m_prizeList.clear();
    ZovObject* owner = Owner();
    if (!owner) return;
    for (ZovClawButton* button : owner->node()->GetComponentsInChildren<ZovClawButton>(true))
        button->m_clawMachine = this;
}

void ZovClawGameMachine::OnStartGame() {
    ZovGameMachine::OnStartGame();
    ZovObject* owner = Owner();
    if (owner)
        for (ZovObject* child : owner->node()->GetComponentsInChildren<ZovObject>(true)) {
            if (child == owner) continue;
            const platform::Node* parent = child->node()->parent();
            // Only direct children of the pool become prizes; objects nested deeper are passed
            // over.
            if (parent && parent == m_prizePool.Get()) m_prizeList.emplace_back(child);
        }
    // A prize found at the claw or in the chute at this point has no running grab to finish its
    // trip, so it is shelved now.
    ShelveStrayPrizes();
    if (m_isOn)
        LightsOn(false);
    else
        LightsOff(true);
    SetLightSpeed(1);
}

void ZovClawGameMachine::TurnMachine(bool value) {
    ZovGameMachine::TurnMachine(value);
    if (value) {
        LightsOn(true);
        return;
    }
    LightsOff(false);
    // Held presses are forgotten: the claw must not drift once a coin comes back.
    m_direction = 0;
    m_leftHeld = m_rightHeld = false;
    StopSfx(kMoveSfx);
}

// Aborts a running grab. Raising the run number silences the pending tween ends, including the one
// that would clear the flag, so the flag, the prize and the light speed are all put right here.
void ZovClawGameMachine::OnCoinRemoved() {
    if (!m_pickingProgress) return;
    ++m_grabRun;
    m_pickingProgress = false;
    m_pickedPrize = nullptr;
    ShelveStrayPrizes();
    SetLightSpeed(1);
}

void ZovClawGameMachine::ShelveStrayPrizes() {
    ZovObject* owner = Owner();
    if (!owner) return;
    for (ZovObject* child : owner->node()->GetComponentsInChildren<ZovObject>(true)) {
        if (child == owner) continue;
        const platform::Node* parent = child->node()->parent();
        if (parent && (parent == m_pickRegion.Get() || parent == m_dropRegion.Get())) {
            // A shelved prize is out of the game for good, as the list is filled only in
            // OnStartGame.
            std::erase_if(m_prizeList, [child](const platform::Ref<ZovObject>& p) { return p.Get() == child; });
            ToShelf(child);
        }
    }
}

void ZovClawGameMachine::ToShelf(ZovObject* prize) {
    ZovGameController* game = m_gameController.Get();
    auto* gravity = game ? dynamic_cast<ZovGravityController*>(game->GetController(ComponentControllerKind::Gravity)) : nullptr;
    // Without a gravity controller the prize simply stays under its present parent.
    if (gravity && prize) gravity->ForceAddToSurface(prize, m_prizeSurface.Get(), "last", true);
}

// The click sounds even when the machine is off, but steering needs it on. Left adds -1 and right
// adds 1, once per press: holding left and then right gives -1, then 0, and the claw stands still
// until one is let go.
void ZovClawGameMachine::OnButtonPressed(ZovClawButton* button) {
    PlaySfx("button", false);
    if (!m_isOn) return;
    if (button == m_leftButton.Get() && !m_leftHeld) {
        m_leftHeld = true;
        m_direction -= 1;
    } else if (button == m_rightButton.Get() && !m_rightHeld) {
        m_rightHeld = true;
        m_direction += 1;
    }
    UpdateMoveSound();
}

// The held flags matter when the machine was switched off and on during a press. The direction was
// reset to 0 then, and a late release of the left button must not turn it into 1.
void ZovClawGameMachine::OnButtonReleased(ZovClawButton* button) {
    if (!m_isOn) return;
    if (button == m_pickButton.Get()) {
        StartGrab();
    } else if (button == m_leftButton.Get() && m_leftHeld) {
        m_leftHeld = false;
        m_direction += 1;
    } else if (button == m_rightButton.Get() && m_rightHeld) {
        m_rightHeld = false;
        m_direction -= 1;
    }
    UpdateMoveSound();
}

void ZovClawGameMachine::UpdateMoveSound() {
    // A grab plays and stops this same sound itself, so the buttons must leave it alone meanwhile.
    if (m_pickingProgress) return;
    if (m_direction != 0) {
        SfxManager* sfx = m_sfxManager.Get();
        if (sfx && !sfx->IsSoundPlaying(kMoveSfx)) sfx->PlaySound(kMoveSfx, Owner() ? Owner()->node() : nullptr, -1);
    } else {
        StopSfx(kMoveSfx);
    }
}

void ZovClawGameMachine::UpdateComponent(float dt) {
    UpdateLights(dt);
    platform::Node* claw = m_claw.Get();
    if (m_pickingProgress || m_direction == 0 || !claw) return;
    // A missing limit becomes infinite, which leaves that side open. The clamp below needs left to
    // be no greater than right.
    const float left = m_leftLimit ? m_leftLimit->localPosition().x : -INFINITY;
    const float right = m_rightLimit ? m_rightLimit->localPosition().x : INFINITY;
    const platform::Vector3 p = claw->localPosition();
    // With a frame of 0.05 seconds the step is 2 * 0.05 = 0.1, so a claw at 1.0 goes to 1.1, or
    // stops at 1.05 if the right limit is there.
    const float x = std::clamp(p.x + kClawSpeed * dt * (m_direction > 0 ? 1.0f : -1.0f), left, right);
    claw->SetLocalPosition({x, p.y, 0});
}

// Calls next at the tween's end only if the run is still the current one. With no owner nothing is
// played and next is not called.
void ZovClawGameMachine::PlayTween(const char* id, int run, std::function<void()> next) {
    ZovObject* owner = Owner();
    if (!owner) return;
    owner->Tweener().PlayExistingTween(id, [this, run, next = std::move(next)] {
        if (run == m_grabRun && next) next();
    });
}

// Each stage starts in the end callback of the one before, so the prize is taken only after
// tw_grab and the sideways return waits for tw_return. The flag is set first, which makes further
// pick releases do nothing.
void ZovClawGameMachine::StartGrab() {
    if (m_pickingProgress) return;
    m_pickingProgress = true;
    const int run = ++m_grabRun;
    PlaySfx(kMoveSfx, true);
    PlayTween("tw_pick", run, [this, run] {
        StopSfx(kMoveSfx);
        PlayTween("tw_grab", run, [this, run] {
            PickPrize();
            PlaySfx(kMoveSfx, true);
            PlayTween("tw_return", run, [this, run] {
                StopSfx(kMoveSfx);
                PlaySfx(kMoveSfx, true);
                StartRoutine(ReturnClaw(run));
            });
        });
    });
}

// Chooses at random among the prizes near the pick region, measured along world x only. With the
// region at 3.0, a prize at 3.4 is in reach and one at 3.6 is not. If none is in reach, the grab
// carries on with an empty claw.
void ZovClawGameMachine::PickPrize() {
    platform::Node* region = m_pickRegion.Get();
    ZovObject* owner = Owner();
    ZovGameController* game = m_gameController.Get();
    auto* layers = game ? dynamic_cast<ZovLayerController*>(game->GetController(ComponentControllerKind::Layer)) : nullptr;
    if (!region || !owner || !layers) return;
    const float x = region->position().x;
    std::vector<ZovObject*> candidates;
    for (const platform::Ref<ZovObject>& ref : m_prizeList) {
        ZovObject* prize = ref.Get();
        // Only a prize still lying in the pool: one dragged out or thrown away is not there.
        if (!prize || prize->Trashed || prize->node()->parent() != m_prizePool.Get()) continue;
        if (std::fabs(prize->node()->position().x - x) <= kDistanceThreshold) candidates.push_back(prize);
    }
    if (candidates.empty()) return;
    ZovObject* prize = candidates[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(candidates.size())))];
    m_pickedPrize = prize;
    layers->ChangeParent(prize, owner, region, 0, "last", false);
}

platform::Routine ZovClawGameMachine::ReturnClaw(int run) {
    platform::Node* claw = m_claw.Get();
    if (claw) {
        const float from = claw->localPosition().x;
        // Takes half a second per unit from the middle, so a claw at -3 needs 1.5 seconds. The
        // minimum also keeps the division below from using zero when the claw is already at 0.
        const float time = std::max(std::fabs(from) * 0.5f, kMinReturnTime);
        float progress = 0;
        while (progress < 1) {
            co_await platform::NextFrame{};
            // The claw may have gone while the routine slept, so the reference is tested again
            // before the raw pointer is used.
            if (!m_claw) co_return;
            // The step is capped at what is left, so a long frame cannot carry the claw past the
            // middle.
            progress += std::min(1 - progress, platform::Time::deltaTime() / time);
            const platform::Vector3 p = claw->localPosition();
            claw->SetLocalPosition({platform::Mathf::Lerp(from, 0.0f, progress), p.y, p.z});
        }
    }
    StopSfx(kMoveSfx);
    // Steering returns when this tween ends, while the prize is let go on its own timer, 0.1
    // seconds after the tween is started.
    PlayTween("tw_release", run, [this] { m_pickingProgress = false; });
    co_await platform::WaitSeconds{0.1f};
    // If the coin was removed during the wait, the prize has already been shelved and must not be
    // dropped as well.
    if (run == m_grabRun) DropPrize();
}

void ZovClawGameMachine::DropPrize() {
    ZovObject* prize = m_pickedPrize.Get();
    if (!prize) return;
    // The routine gets its own reference, so clearing m_pickedPrize below does not cut the fall
    // short.
    StartRoutine(FallPrize(prize));
    std::erase_if(m_prizeList, [prize](const platform::Ref<ZovObject>& p) { return !p || p.Get() == prize; });
    m_pickedPrize = nullptr;
}

platform::Routine ZovClawGameMachine::FallPrize(platform::Ref<ZovObject> prize) {
    ZovObject* owner = Owner();
    ZovGameController* game = m_gameController.Get();
    auto* layers = game ? dynamic_cast<ZovLayerController*>(game->GetController(ComponentControllerKind::Layer)) : nullptr;
    if (!prize || !owner || !layers || !m_dropRegion) co_return;
    layers->ChangeParent(prize.Get(), owner, m_dropRegion.Get(), 0, "last", false);
    co_await platform::NextFrame{};
    if (!prize) co_return;
    platform::Node* node = prize->node();
    platform::Vector3 p = node->localPosition();
    const PartData* parts = prize->Parts().Data.get();
    // Half the height makes the bottom edge, not the centre, meet 0: with 0.4 the fall ends once
    // p.y is 0.4 or less. Without part data the centre is used.
    const float half = parts ? parts->m_halfSize.y : 0;
    float speed = 0;
    while (p.y - half > 0) {
        const float dt = platform::Time::deltaTime();
        // The position moves before the speed grows, so the first step is zero. At 0.1 seconds a
        // frame, the speeds used are 0, 0.98 and 1.96.
        p.y -= speed * dt;
        speed += kGravity * dt;
        node->SetLocalPosition(p);
        co_await platform::NextFrame{};
        if (!prize) co_return;
        // Takes over a change of x made elsewhere during the wait, but keeps the height that the
        // fall has worked out.
        p = {node->localPosition().x, p.y, p.z};
    }
    ToShelf(prize.Get());
    if (auto* pool = game ? dynamic_cast<ZovGeneralParticlePool*>(game->m_particlePool.Get()) : nullptr) {
        pool->PlayParticle("smokePop", prize.Get());
        pool->PlayParticle("Sparkle", prize.Get());
    }
    SetLightSpeed(kWinLightSpeed);
    co_await platform::WaitSeconds{kWinLightTime};
    SetLightSpeed(1);
}

void ZovClawGameMachine::LightsOn(bool withOffset) {
    for (size_t i = 0; i < m_lights.size(); ++i) {
        ClawGameLightData& light = m_lights[i];
        light.m_turnOn = true;
        light.m_toggled = false;
        light.m_speedMod = 1;
        // Each light waits one count longer than its neighbour, which makes the chase: the first
        // three start at 0, 1 and 2, or at 0.8, 1.8 and 2.8 with the offset.
        light.m_animateCtr = static_cast<float>(i) + (withOffset ? kLightStartOffset : 0.0f);
        light.m_animated = true;
    }
}

void ZovClawGameMachine::LightsOff(bool atOnce) {
    for (ClawGameLightData& light : m_lights) {
        light.m_turnOn = false;
        light.m_animated = false;
        // Otherwise the alpha is left as it is, and UpdateLights fades it out over the next
        // frames.
        if (atOnce)
            for (auto& sprite : light.m_renderer)
                if (platform::SpriteRenderer* s = sprite.Get()) SpriteRendererExtensions::SetAlpha(s, 0);
    }
}

void ZovClawGameMachine::SetLightSpeed(float speed) {
    for (ClawGameLightData& light : m_lights) light.m_speedMod = speed;
}

void ZovClawGameMachine::UpdateLights(float dt) {
    for (ClawGameLightData& light : m_lights) {
        const bool dark = !light.m_turnOn || light.m_toggled;
        for (auto& sprite : light.m_renderer) {
            platform::SpriteRenderer* s = sprite.Get();
            if (!s) continue;
            const float a = s->color().a;
            // A full fade lasts 0.1 seconds, so a frame of 0.02 changes alpha by 0.2, held between
            // 0 and 1.
            SpriteRendererExtensions::SetAlpha(s, dark ? std::max(0.0f, a - dt / kLightFadeTime)
                                                       : std::min(1.0f, a + dt / kLightFadeTime));
        }
        if (!light.m_animated) continue;
        if (light.m_animateCtr > 0) {
            // The count restarts at 1, so a light switches about once a second at speed 1 and
            // about ten times at the winning speed. The fade above does not speed up with it.
            light.m_animateCtr -= light.m_speedMod * dt;
        } else {
            light.m_toggled = !light.m_toggled;
            light.m_animateCtr = 1;
        }
    }
}
