/*
 * Spins a wheel at a random speed, lets it run down and gives out a prize from the slot where it
 * stops. OnTap starts the Spin routine, which sets m_currentRps and m_speedReduction, while
 * UpdateComponent turns the node and applies the slowdown, so Spin gets past its wait only if
 * updates keep running. GetPrize plays a tween whose callback takes the slot's first prize.
 * m_gettingReward keeps Spin alive until then, and a running Spin makes OnTap ignore further taps.
 */
#include "props/rides/zov_lucky_wheel.h"

#include <algorithm>
#include <cmath>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_tween.h"
#include "play/engine/particles/zov_general_particle_pool.h"
#include "play/physics/colliders/zov_surface_part.h"
#include "play/physics/gravity/zov_gravity_controller.h"

QLLBY_REGISTER_COMPONENT(ZovLuckyWheel);

namespace {
// Brings an angle into 0 up to but not including 360: -90 becomes 270. A tiny negative angle can
// round up to 360 in the addition, and the last test turns that into 0 so that SlotAt cannot
// return 8.
float Wrap360(float angle) {
    float a = std::fmod(angle, 360.0f);
    if (a < 0) a += 360.0f;
    return a >= 360.0f ? 0.0f : a;
}
}  // namespace

void ZovLuckyWheel::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_wheel, m_prizeParent, m_prizeSurface);
}

void ZovLuckyWheel::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_angleSeparation = 360.0f / m_numberSeparation;
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

void ZovLuckyWheel::AfterInitComponent() {
    m_prizeList.clear();
    platform::Node* parent = m_prizeParent.Get();
    if (!parent) return;
    for (int i = 0; i < parent->childCount(); ++i) {
        platform::Node* slot = parent->GetChild(i);
        std::vector<platform::Ref<ZovObject>> prizes;
        for (int j = 0; j < slot->childCount(); ++j)
            if (auto* prize = slot->GetChild(j)->GetComponent<ZovObject>()) prizes.emplace_back(prize);
        // A slot without prizes still gets its empty list, which keeps the index in m_prizeList
        // equal to the child index that PruneSlot looks up.
        m_prizeList.push_back(std::move(prizes));
    }
}

void ZovLuckyWheel::UpdateComponent(float dt) {
    platform::Node* wheel = m_wheel.Get();
    if (!wheel || m_currentRps == 0) return;
    wheel->SetLocalRotationZ(Wrap360(wheel->localRotationZ()) + m_currentRps * 360.0f * dt);
    // The subtraction lands on exactly 0, which both the early return above and the wait in Spin
    // test for. While Spin speeds the wheel up the reduction is 0.
    if (m_currentRps > 0) m_currentRps -= std::min(m_currentRps, m_speedReduction * dt);
}

void ZovLuckyWheel::OnTap(platform::Collider2D*) {
    if (m_spin.IsRunning()) return;
    ZovObject* owner = Owner();
    if (SfxManager* sfx = m_sfxManager.Get()) {
        sfx->PlaySound("button");
        sfx->PlaySound("wheel_spinner", owner ? owner->node() : node());
    }
    m_spin = StartRoutine(Spin(platform::Random::Value() * 3 + 5));
}

platform::Routine ZovLuckyWheel::Spin(float topSpeed) {
    const float start = m_currentRps;
    float progress = 0;
    while (progress < 1) {
        co_await platform::NextFrame{};
        // The speed-up takes half a second, and the cap keeps progress from passing 1.
        progress += std::min(1 - progress, 2 * platform::Time::deltaTime());
        m_currentRps = start + progress * (topSpeed - start);
    }
    // The run-down lasts 2 seconds plus the random value whatever the top speed: 6 turns per
    // second and a value of 0.5 give a reduction of 2.4 per second and a stop after 2.5 seconds.
    m_speedReduction = topSpeed / (2 + platform::Random::Value());
    co_await platform::WaitWhile{[this] { return m_currentRps > 0; }};
    // Left in place, it would make UpdateComponent brake the wheel while the next spin speeds up.
    m_speedReduction = 0;
    co_await platform::WaitSeconds{0.1};
    platform::Node* wheel = m_wheel.Get();
    const float angle = wheel ? Wrap360(wheel->localRotationZ()) : 0;
    ZovObject* owner = Owner();
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->StopAudioByName("wheel_spinner", owner ? owner->node() : node());
    GetPrize(SlotAt(angle));
    // When the slot has nothing to give, the flag was never set and this wait passes at once.
    co_await platform::WaitWhile{[this] { return m_gettingReward; }};
    co_await platform::WaitSeconds{0.25};
}

// With eight slots of 45 degrees, 100 falls in slot 2 and 350 in slot 7.
int ZovLuckyWheel::SlotAt(float angle) const { return static_cast<int>(std::floor(Wrap360(angle) / m_angleSeparation)); }

int ZovLuckyWheel::PrizesLeft(int slot) const {
    return slot >= 0 && slot < SlotCount() ? static_cast<int>(m_prizeList[slot].size()) : 0;
}

// The slot must be a valid index into m_prizeList, which GetPrize checks first. A prize stays only
// while its node is a direct child of the slot node, so a missing parent empties the list.
void ZovLuckyWheel::PruneSlot(int slot) {
    platform::Node* slotNode = m_prizeParent.Get() ? m_prizeParent.Get()->GetChild(slot) : nullptr;
    auto& prizes = m_prizeList[slot];
    std::erase_if(prizes, [slotNode](const platform::Ref<ZovObject>& ref) {
        ZovObject* prize = ref.Get();
        return !prize || prize->Trashed || !slotNode || prize->node()->parent() != slotNode;
    });
}

void ZovLuckyWheel::GetPrize(int slot) {
    if (slot < 0 || slot >= SlotCount()) return;
    PruneSlot(slot);
    if (m_prizeList[slot].empty()) {
        platform::Log::Info("You got nothing because the all prize was taken");
        return;
    }
    ZovObject* owner = Owner();
    if (!owner) return;
    // Set before the tween starts: if the callback ran at once, setting it afterwards would leave
    // it true and Spin waiting for good.
    m_gettingReward = true;
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound("jackpot_hit", owner->node());
    platform::Ref<ZovLuckyWheel> self(this);
    owner->Tweener().PlayTween("tw_prize", [self, slot] {
        ZovLuckyWheel* wheel = self.Get();
        if (!wheel) return;
        // The prize may have been taken while the tween played, so the slot is pruned again. If it
        // is empty now, nothing is handed out, but the flag is still cleared.
        wheel->PruneSlot(slot);
        ZovObject* prize = nullptr;
        if (!wheel->m_prizeList[slot].empty()) {
            prize = wheel->m_prizeList[slot].front().Get();
            wheel->m_prizeList[slot].erase(wheel->m_prizeList[slot].begin());
        }
        ZovObject* owner = wheel->Owner();
        if (SfxManager* sfx = wheel->m_sfxManager.Get()) sfx->StopAudioByName("jackpot_hit", owner ? owner->node() : nullptr);
        if (prize) wheel->HandOut(prize);
        wheel->m_gettingReward = false;
    });
}

void ZovLuckyWheel::HandOut(ZovObject* prize) {
    ZovGameController* game = GameController();
    if (!game) return;
    if (auto* gravity = dynamic_cast<ZovGravityController*>(game->GetController(ComponentControllerKind::Gravity)))
        gravity->ForceAddToSurface(prize, m_prizeSurface.Get(), "last", true);
    if (auto* pool = dynamic_cast<ZovGeneralParticlePool*>(game->m_particlePool.Get())) {
        pool->PlayParticle("smokePop", prize);
        pool->PlayParticle("Sparkle", prize);
    }
}
