/*
 * Plays a repeating sound and runs bubble effects while the brush touches an accepted place.
 * OnDragged starts both, UpdateComponent repeats the sound and keeps the bubbles at the brush
 * head, and OnExitPlace or OnEndDrag ends them. Running copies are kept per place collider in
 * m_cloneBubbles. Ending takes two steps: RemoveCloneBubbles forgets and stops a copy, and
 * BubbleStopped destroys it later, when its stop is reported.
 */
#include "props/rides/zov_toothbrush.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/data/template.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/resources/resources.h"
#include "play/engine/controllers/i_runtime_object_creation.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/particles/zov_particle_stopper.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"

QLLBY_REGISTER_COMPONENT(ZovToothbrush);

namespace {

// Null when there is no controller or it has no creator, so each caller tests the result.
IRuntimeObjectCreation* Creator(const ZovGameController* game) {
    return game ? game->m_runtimeObjectCreator.Get() : nullptr;
}

}  // namespace

void ZovToothbrush::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_bubblePath, m_bubblePosition);
}

void ZovToothbrush::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_bubble = m_bubblePath.empty() ? nullptr : platform::Resources::Load<platform::Template>(m_bubblePath);
    // The template is kept only if its root carries a particle system, which lets AddCloneBubbles
    // test m_bubble alone.
    if (!m_bubble || !m_bubble->root() || !m_bubble->root()->GetComponent<platform::ParticleSystem>()) {
        // An empty path simply means no foam and is not logged; a path that yields no usable
        // effect is.
        if (!m_bubblePath.empty())
            platform::Log::Warning("toothbrush: no bubble effect at \"", m_bubblePath, "\"; it brushes without foam");
        m_bubble.reset();
    }
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

bool ZovToothbrush::TouchesPart(const ColliderTriggerData& colliderData, const char* name) {
    const ZovUnmoveColliderPart* part = colliderData.collidedPart2.Get();
    return part && part->node() && part->node()->name() == name;
}

// Virtual, so a subclass can accept another place and keep the same start and stop logic.
bool ZovToothbrush::ColliderCheck(const ColliderTriggerData& colliderData) const {
    return TouchesPart(colliderData, kPlace);
}

void ZovToothbrush::PlaySfx() {
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound("brush");
}

void ZovToothbrush::SetTimer() { m_sfxTimer.emplace(0.5f); }

void ZovToothbrush::OnDragged(IPlaceColliderTrigger*, const ColliderTriggerData& colliderData) {
    if (!ColliderCheck(colliderData)) return;
    m_isColliding = true;
    // At 60 frames a second a frame lasts about 0.017 s, longer than this 0.01 s delay, so the
    // first sound comes at about the next update.
    m_sfxTimer.emplace(kFirstSfxDelay);
    AddCloneBubbles(colliderData.collidedPart2.Get());
}

void ZovToothbrush::OnExitPlace(IPlaceColliderTrigger*, const ColliderTriggerData& colliderData) {
    if (!ColliderCheck(colliderData)) return;
    m_isColliding = false;
    m_sfxTimer.reset();
    ZovUnmoveColliderPart* part = colliderData.collidedPart2.Get();
    // An overridden ColliderCheck might accept data without a part. The null passed on then
    // matches nothing, because null colliders are never stored as keys.
    RemoveCloneBubbles(part ? part->BoxCollider() : nullptr);
}

void ZovToothbrush::OnEndDrag() {
    m_isColliding = false;
    m_sfxTimer.reset();
    // The keys are copied first because RemoveCloneBubbles erases from the map, which would
    // invalidate an iterator still walking it.
    std::vector<platform::Collider2D*> places;
    for (const auto& [collider, copies] : m_cloneBubbles) places.push_back(collider);
    for (platform::Collider2D* collider : places) RemoveCloneBubbles(collider);
}

void ZovToothbrush::UpdateComponent(float dt) {
    platform::Node* head = m_bubblePosition.Get();
    if (!head) return;
    // UpdateTimer returning false means the time is up. The first wait is kFirstSfxDelay; SetTimer
    // then chooses each later one, here 0.5 s.
    if (m_isColliding && m_sfxTimer && !m_sfxTimer->UpdateTimer(dt)) {
        PlaySfx();
        SetTimer();
    }
    const platform::Vector3 at = head->position();
    // Copies already taken out of the map are not moved any more, so they finish where the brush
    // left them.
    for (const auto& [collider, copies] : m_cloneBubbles)
        for (const auto& copy : copies)
            if (platform::ParticleSystem* p = copy.Get()) p->node()->SetPosition(at);
}

void ZovToothbrush::AddCloneBubbles(ZovUnmoveColliderPart* placePart) {
    platform::BoxCollider2D* collider = placePart ? placePart->BoxCollider() : nullptr;
    IRuntimeObjectCreation* creator = Creator(GameController());
    // Tested before the map is touched, so a missing template, collider or creator leaves no empty
    // entry behind.
    if (!m_bubble || !collider || !creator) return;
    auto& copies = m_cloneBubbles[collider];
    platform::Node* node = creator->CloneObject(m_bubble->root(), collider->node(), kBubbleName, -1, true);
    auto* bubble = node ? node->GetComponent<platform::ParticleSystem>() : nullptr;
    if (!bubble) return;
    bubble->trigger().AddCollider(collider);
    // With Callback the end is reported and the copy is not destroyed by the system itself, which
    // leaves that to BubbleStopped.
    bubble->main().stopAction = platform::ParticleSystemStopAction::Callback;
    if (auto* stopper = node->GetComponent<ZovParticleStopper>()) {
        // The copy can outlast the brush, so this ref is tested before the captured this is used.
        const platform::Ref<platform::Object> alive(this);
        stopper->OnStopTrigger.push_back([this, alive](platform::Node* stopped) {
            if (alive) BubbleStopped(stopped);
        });
    }
    // The emitter follows the brush, but particles already emitted move with the collider's node,
    // so foam stays with the mouth when the character moves.
    bubble->main().simulationSpace = platform::ParticleSystemSimulationSpace::Custom;
    bubble->main().customSimulationSpace = collider->node();
    // Placed before Play, so the first particles appear at the brush head.
    if (platform::Node* head = m_bubblePosition.Get()) node->SetPosition(head->position());
    bubble->Play();
    copies.emplace_back(bubble);
}

void ZovToothbrush::RemoveCloneBubbles(platform::Collider2D* collider) {
    const auto it = m_cloneBubbles.find(collider);
    if (it == m_cloneBubbles.end()) return;
    // The list is moved out before the erase destroys its entry; by the time the copies are
    // stopped, the map no longer knows them.
    const std::vector<platform::Ref<platform::ParticleSystem>> copies = std::move(it->second);
    m_cloneBubbles.erase(it);
    for (const auto& copy : copies)
        if (platform::ParticleSystem* p = copy.Get()) {
            p->trigger().RemoveCollider(collider);
            p->Stop();
        }
}

void ZovToothbrush::BubbleStopped(platform::Node* node) {
    if (!node) return;
    // The creator made the copy, so it is asked to remove it; plain destruction is the fallback
    // when there is none.
    if (IRuntimeObjectCreation* creator = Creator(GameController()))
        creator->DestroyObject(node, true);
    else
        platform::Object::Destroy(node);
}
