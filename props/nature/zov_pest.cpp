/*
 * Runs a pest's life from hidden pose to removal. Spawn and Dismiss play named tweens on the
 * owner, and the end of the dismiss tween leads to trashing. Kill takes another path: it marks the
 * pest dead, tells listeners, drops it along a curve through Fly, and then AfterKill waits, plays
 * the died tween and trashes it. Curves advance in UpdateComponent, so a flight needs regular
 * updates to finish.
 */
#include "props/nature/zov_pest.h"

#include <algorithm>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "framework/ext/value/math_extensions.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"
#include "props/nature/garden_lookup.h"

using platform::Vector2;

QLLBY_REGISTER_COMPONENT(ZovPest);

ZovPest::ZovPest() : m_rand(MathExtensions::GetRandom()) {}

void ZovPest::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_spawnTween, m_dismissTween, m_diedTween);
}

void ZovPest::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    // Starts in its hidden pose.
    if (ZovObject* owner = Owner()) {
        owner->Tweener().PlayExistingTween(m_dismissTween);
        // Jumps to the end of the tween instead of showing it. No end callback is passed here,
        // because the one used by Dismiss would lead to the pest being trashed.
        owner->Tweener().FastForward();
    }
}

void ZovPest::UpdateComponent(float dt) {
    if (m_bazier) m_bazier->UpdateBazierMovement(dt);
}

void ZovPest::Fly(Vector2 from, Vector2 to, const std::vector<Vector2>& through, float seconds,
                  std::function<void()> onDone) {
    ZovObject* owner = Owner();
    if (!owner) return;
    // Replaces any curve still running, along with its completion callback, so a kill in
    // mid-flight cancels the earlier movement.
    m_bazier = std::make_unique<BazierMovement>(from, to, through);
    // Despite the field's name, the value handed over is the duration in seconds.
    m_bazier->m_curveLength = seconds;
    const platform::Ref<platform::Node> moved(owner->node());
    m_bazier->OnLerp = [moved](Vector2 at) {
        // Keeps the current z, so a flight doesn't disturb the depth.
        if (platform::Node* n = moved.Get()) n->SetLocalPosition({at.x, at.y, n->localPosition().z});
    };
    const platform::Ref<ZovPest> self(this);
    m_bazier->OnDone = [self, onDone = std::move(onDone)] {
        // Dropping the curve ends this very call: what runs after it is copied out first.
        auto then = onDone;
        if (ZovPest* pest = self.Get()) pest->m_bazier.reset();
        if (then) then();
    };
    // Puts the pest at the start right away, before the first update moves it. Callers that need
    // the old position must read it before calling Fly.
    owner->node()->SetLocalPosition({from.x, from.y, owner->node()->localPosition().z});
}

void ZovPest::Spawn() {
    ZovObject* owner = Owner();
    if (!owner) return;
    const platform::Ref<ZovPest> self(this);
    owner->Tweener().PlayExistingTween(m_spawnTween, [self] {
        if (ZovPest* pest = self.Get()) pest->EndSpawn();
    });
}

void ZovPest::Dismiss() {
    ZovObject* owner = Owner();
    if (!owner) return;
    const platform::Ref<ZovPest> self(this);
    owner->Tweener().PlayExistingTween(m_dismissTween, [self] {
        if (ZovPest* pest = self.Get()) pest->EndDismiss();
    });
}

void ZovPest::EndDismiss() { StartRoutine(TrashNextFrame()); }

// Waits a frame so that the tween callback which asked for the removal has returned before its
// object is trashed.
platform::Routine ZovPest::TrashNextFrame() {
    co_await platform::NextFrame{};
    garden::Trash(GameController(), Owner());
}

void ZovPest::Kill() {
    ZovObject* owner = Owner();
    if (!owner || m_isDead) return;
    // Set before the listeners run, so a Kill call made from one of them returns at once.
    m_isDead = true;
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(kKillSfx, owner->node(), 1);
    OnKilled.Invoke(this);
    platform::Node* n = owner->node();
    const Vector2 at(n->localPosition().x, n->localPosition().y);
    const float halfHeight = owner->Parts().Data ? owner->Parts().Data->m_halfSize.y : 0.0f;
    // Lands up to 0.6 to either side, half the pest's height above local y 0. From x 2 with a draw
    // of 0.75, the landing x is 2 + 0.25 * 1.2 = 2.3.
    m_dropPos = Vector2(at.x + (static_cast<float>(m_rand.NextDouble()) - 0.5f) * 1.2f, halfHeight);
    // The negative y scale turns the pest upside down for the fall.
    n->SetLocalScale({1, -1, n->localScale().z});
    // Lifts the path 2 above the higher end: from (2, 1.5) to (2.3, 0.3) the control point is
    // (2.15, 3.5).
    const Vector2 control((at.x + m_dropPos.x) * 0.5f, std::max(at.y, m_dropPos.y) + 2.0f);
    const platform::Ref<ZovPest> self(this);
    Fly(at, m_dropPos, {control}, 0.4f, [self] {
        if (ZovPest* pest = self.Get()) pest->StartRoutine(pest->AfterKill());
    });
}

platform::Routine ZovPest::AfterKill() {
    // Counted from landing, so with the 0.4 s fall the died tween begins about 1.6 s after the
    // kill.
    co_await platform::WaitSeconds{m_afterKillDelay};
    ZovObject* owner = Owner();
    if (!owner) co_return;
    const platform::Ref<ZovPest> self(this);
    owner->Tweener().PlayExistingTween(m_diedTween, [self] {
        ZovPest* pest = self.Get();
        if (!pest) return;
        pest->m_bazier.reset();
        pest->StartRoutine(pest->TrashNextFrame());
    });
}
