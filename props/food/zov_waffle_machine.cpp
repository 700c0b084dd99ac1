/*
 * Turns poured batter into a waffle in two separate stages. Dragging a pitcher over the iron sets
 * m_currentPitcher, UpdateComponent counts the pouring time, and Fill stores the waffle in
 * m_poolObjects. A tap starts Bake, which closes the lid frame by frame, moves the oldest waiting
 * waffle out and opens the lid again. m_isLiquidFilled blocks a second filling until a waffle has
 * been set out, and m_isBusy blocks further taps and new pitchers during the bake.
 */
#include "props/food/zov_waffle_machine.h"

#include <algorithm>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "play/physics/colliders/zov_surface_part.h"
#include "props/food/conveyor_belt.h"
#include "props/food/food_machine_lookup.h"
#include "props/food/hand_out.h"
#include "props/food/zov_waffle_pitcher.h"

QLLBY_REGISTER_COMPONENT(ZovWaffleMachine);

void ZovWaffleMachine::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_waffleLiquid, m_pool, m_spawnPlace, m_lidParts, m_smoke);
}

void ZovWaffleMachine::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

void ZovWaffleMachine::OnStartGame() {
    ZovComponentActive::OnStartGame();
    platform::Node* pool = m_pool.Get();
    m_poolCollider = pool ? pool->GetComponent<ZovPlaceColliderPart>() : nullptr;
    m_poolObjects.clear();
    // Waffles already lying in the pool count as waiting, so the iron starts filled, without tween
    // or sound.
    if (ZovObject* owner = Owner(); owner && pool)
        for (ZovObject* child : owner->Parenting().Childs())
            if (child->node()->IsChildOf(pool)) m_poolObjects.emplace_back(child);
    ShowLid(0);
    ToggleLiquid(!m_poolObjects.empty(), false, false);
}

void ZovWaffleMachine::ShowLid(int frame) {
    m_lidFrame = frame;
    // Exactly the part at the given index is shown and the rest are hidden, so the lid moves by
    // swapping parts.
    for (size_t i = 0; i < m_lidParts.size(); ++i)
        if (platform::Node* lid = m_lidParts[i].Get()) lid->SetActive(static_cast<int>(i) == frame);
}

void ZovWaffleMachine::ToggleLiquid(bool on, bool withTween, bool withSound) {
    // The flag changes even when there is no batter sprite, since the filling rules depend on it
    // and not on the picture.
    m_isLiquidFilled = on;
    if (on && withTween)
        if (ZovObject* owner = Owner()) owner->Tweener().PlayTween(kTweenLiquid, {});
    if (platform::SpriteRenderer* batter = m_waffleLiquid.Get()) {
        platform::Color c = batter->color();
        c.a = on ? 1.0f : 0.0f;
        batter->SetColor(c);
    }
    if (on && withSound)
        if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound("stickable", nullptr, 1);
}

void ZovWaffleMachine::PlaySmoke(bool on) { food_machine::PlayOrStop(m_smoke.Get(), on); }

ZovWafflePitcher* ZovWaffleMachine::PitcherOver(const ColliderTriggerData& data) const {
    ZovObject* dragged = food_machine::DraggedAt(data, kMachineArea, ObjectType::WafflePitcher);
    return dragged ? dragged->ComponentSystem().GetComponent<ZovWafflePitcher>() : nullptr;
}

void ZovWaffleMachine::OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData& data) {
    ZovWafflePitcher* pitcher = PitcherOver(data);
    if (!pitcher) return;
    ZovUnmoveColliderPart* out = m_spawnPlace.Get();
    // An iron with no spawn place never counts as full.
    const bool full = out && out->IsZovObjectChildFull();
    platform::Log::Info(m_isLiquidFilled ? "true" : "false", " && ", full ? "true" : "false", " && ",
                        m_isBusy ? "true" : "false");
    if (m_isLiquidFilled || full || m_isBusy) return;
    pitcher->SetPour(true);
    m_currentPitcher = pitcher;
}

void ZovWaffleMachine::OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData& data) {
    ZovWafflePitcher* pitcher = PitcherOver(data);
    if (!pitcher) return;
    pitcher->SetPour(false);
    // Another pitcher leaving the area must not interrupt the one that is pouring.
    if (pitcher == m_currentPitcher.Get()) m_currentPitcher = nullptr;
}

void ZovWaffleMachine::UpdateComponent(float dt) {
    if (ZovWafflePitcher* pitcher = m_currentPitcher.Get()) {
        // The update that reaches the limit still returns here, and the next one starts the
        // filling.
        if (m_pourCtr < kPourTime) {
            m_pourCtr += dt;
            return;
        }
        StartRoutine(Fill(pitcher));
        pitcher->SetPour(false);
        // Dropped at once so that the next update does not start a second Fill for the same pour.
        m_currentPitcher = nullptr;
        return;
    }
    // Progress drains at half the speed it builds, so a short slip does not lose it all: 0.4
    // seconds poured and 0.4 seconds away leave 0.2.
    if (m_pourCtr > 0) m_pourCtr -= dt * 0.5f;
}

// Removes the overshoot of the last step in either direction, which keeps the counter between 0
// and 0.8 from frame to frame.
void ZovWaffleMachine::LateUpdateComponent(float) { m_pourCtr = std::clamp(m_pourCtr, 0.0f, kPourTime); }

platform::Routine ZovWaffleMachine::Fill(platform::Ref<ZovWafflePitcher> pitcherRef) {
    co_await platform::NextFrame{};
    ToggleLiquid(true, true, true);
    // The pitcher is looked up only after the wait, because it may have gone in the meantime.
    ZovWafflePitcher* pitcher = pitcherRef.Get();
    ZovObject* waffle = pitcher ? pitcher->RecievePool(m_poolCollider.Get()) : nullptr;
    if (!waffle) co_return;
    // Guards against listing the same waffle twice, which would let SetOutWaffle hand it out
    // again.
    if (!ConveyorBelt::Holds(m_poolObjects, waffle)) m_poolObjects.emplace_back(waffle);
    platform::Node* n = waffle->node();
    n->SetLocalRotation(platform::Quaternion::identity());
    // Centred in its parent with its depth kept, so the drawing order set by z does not change.
    n->SetLocalPosition({0, 0, n->localPosition().z});
    n->SetLocalScale({1, 1, n->localScale().z});
}

void ZovWaffleMachine::OnTap(platform::Collider2D*) {
    if (m_isBusy) return;
    // Busy from the tap on, not from the routine's first resume.
    m_isBusy = true;
    StartRoutine(Bake());
}

// With four lid parts the lid needs about 0.4 seconds to reach part 3, stays there for 1.5 and
// takes 0.3 to return to part 0, about 2.2 seconds in all. With one part or none both loops are
// skipped.
platform::Routine ZovWaffleMachine::Bake() {
    co_await platform::WaitSeconds{0.1};
    const int last = std::max(0, static_cast<int>(m_lidParts.size()) - 1);
    while (m_lidFrame < last) {
        ShowLid(m_lidFrame + 1);
        co_await platform::WaitSeconds{0.1};
    }
    PlaySmoke(true);
    // Done while the lid is on its last frame, so the waffle is already out when the lid starts to
    // open.
    SetOutWaffle();
    co_await platform::WaitSeconds{1.5};
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound("oven_done", nullptr, 1);
    while (m_lidFrame > 0) {
        ShowLid(m_lidFrame - 1);
        co_await platform::WaitSeconds{0.1};
    }
    PlaySmoke(false);
    m_isBusy = false;
}

void ZovWaffleMachine::SetOutWaffle() {
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound("close_metal_door", nullptr, 1);
    // Vanished waffles are dropped first, so the front entry below is a live object.
    std::erase_if(m_poolObjects, [](const auto& r) { return !r; });
    if (m_poolObjects.empty()) return;
    ZovObject* waffle = m_poolObjects.front().Get();
    m_poolObjects.erase(m_poolObjects.begin());
    hand_out::ToSurface(GameController(), waffle, dynamic_cast<ZovSurfacePart*>(m_spawnPlace.Get()));
    // The waffle waited hidden, so it has to be switched on once it is out.
    waffle->node()->SetActive(true);
    ToggleLiquid(false, false, false);
}
