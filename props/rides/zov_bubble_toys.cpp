/*
 * Blows bubbles while nothing covers the toy's opening. InitComponent finds the opening's node,
 * and AfterInitComponent must follow to record the normal bubble size and any objects already in
 * place. From then on submit and remove events edit the cover list, and SetBubble starts or stops
 * the particles to match. Each update rescales the bubbles, passes on the toy's sideways speed and
 * plays a sound when new bubbles appear. The panel stops the particles but leaves the covered
 * state alone, so leaving it can restore the right one.
 */
#include "props/rides/zov_bubble_toys.h"

#include <algorithm>
#include <cmath>

#include "characters/panel/character_side_panel.h"
#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/particles/particle_system.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/collider_trigger_data.h"
#include "play/physics/colliders/zov_move_collider.h"
#include "play/physics/colliders/zov_move_collider_part.h"

QLLBY_REGISTER_COMPONENT(ZovBubbleToys);

namespace {
// Follows the moved part to its object, for objects leaving as well as arriving; null if a link is
// missing.
ZovObject* Arriving(const ColliderTriggerData& data) {
    ZovMoveColliderPart* part = data.collidedPart1.Get();
    ZovMoveCollider* mover = part ? part->MoveCollider() : nullptr;
    return mover ? mover->Owner() : nullptr;
}

// Scales the constants and the multiplier alike, so it works for constant and curve sizes: 0.2 to
// 0.4 at factor 0.5 becomes 0.1 to 0.2. The curve comes by value, so the stored default isn't
// changed.
platform::MinMaxCurve Scaled(platform::MinMaxCurve curve, float factor) {
    curve.constantMin *= factor;
    curve.constantMax *= factor;
    curve.curveMultiplier *= factor;
    return curve;
}
}  // namespace

void ZovBubbleToys::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_bubble);
}

void ZovBubbleToys::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    ZovObject* owner = Owner();
    platform::Node* parts = owner ? owner->Parts().Trans() : nullptr;
    m_bubblePlace = parts ? parts->FindChild("BubblePlace") : nullptr;
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

void ZovBubbleToys::AfterInitComponent() {
    platform::ParticleSystem* bubbles = m_bubble.Get();
    platform::Node* place = m_bubblePlace.Get();
    // Without particles or an opening m_ready stays false and UpdateComponent does nothing.
    if (!bubbles || !place) return;
    m_ready = true;
    bubbles->main().playOnAwake = false;
    // Custom mode makes the particles use the velocity that UpdateComponent sets.
    bubbles->main().emitterVelocityMode = platform::ParticleSystemEmitterVelocityMode::Custom;
    // Must be read before the first update, which overwrites startSize with a scaled value.
    m_defaultStartSize = bubbles->main().startSize;
    m_cover.clear();
    for (const auto& child : place->children())
        if (auto* obj = child ? child->GetComponent<ZovObject>() : nullptr) m_cover.emplace_back(obj);
    SetBubble(m_cover.empty());
    // Stops the particles directly, not through SetBubble, so an open toy isn't marked as covered
    // and OnExitCharPanel can start it.
    if (CharacterSidePanel::Contains(node())) bubbles->Stop();
}

void ZovBubbleToys::SetBubble(bool value) {
    m_isCovered = !value;
    platform::ParticleSystem* bubbles = m_bubble.Get();
    if (!bubbles) return;
    if (value)
        bubbles->Play();
    else
        bubbles->Stop();
}

void ZovBubbleToys::UpdateComponent(float dt) {
    platform::ParticleSystem* bubbles = m_bubble.Get();
    if (!m_ready || !bubbles) return;
    // The absolute value keeps bubble sizes positive for a mirrored toy, whose x scale is
    // negative.
    const float scale = std::abs(std::min(bubbles->node()->lossyScale().x, 1.0f));
    // Scales from the stored default every time; scaling the current value would shrink the
    // bubbles further each frame.
    bubbles->main().startSize = Scaled(m_defaultStartSize, scale);
    const platform::Vector3 at = node()->position();
    // The first update has no earlier position to compare, and a dt of 0 would divide by zero.
    if (m_lastPos && dt > 0) {
        const float dx = at.x - m_lastPos->x;
        // A move of 0.5 in 0.02 seconds gives a speed of 25; a move of more than 10 gives 0, so a
        // jump doesn't fling the bubbles.
        bubbles->SetEmitterVelocity(std::abs(dx) > kMaxTrailStep ? platform::Vector3{0, 0, 0}
                                                                 : platform::Vector3{dx / dt, 0, 0});
    }
    const int count = bubbles->particleCount();
    // A higher count than last frame means new bubbles, and several at once make one sound. Births
    // matched by deaths in the same frame go unheard.
    if (count > m_particleCount)
        if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound("sponge_bubble", node());
    m_particleCount = count;
    m_lastPos = platform::Vector2(at.x, at.y);
}

void ZovBubbleToys::OnSubmitItem(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    ZovObject* obj = Arriving(colliderData);
    if (!obj) return;
    const platform::Ref<ZovObject> ref(obj);
    // Keeps one entry per object, so CoverCount counts objects and not events.
    if (std::find(m_cover.begin(), m_cover.end(), ref) == m_cover.end()) m_cover.push_back(ref);
    SetBubble(false);
}

void ZovBubbleToys::OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    ZovObject* leaving = Arriving(colliderData);
    // A cap settling into the opening also reports leaving the spot it was dropped on.
    platform::Node* place = m_bubblePlace.Get();
    if (leaving && place && leaving->node()->parent() == place) return;
    std::erase(m_cover, platform::Ref<ZovObject>(leaving));
    // Drops references to objects that no longer exist, which would otherwise keep the opening
    // covered for good.
    std::erase_if(m_cover, [](const platform::Ref<ZovObject>& r) { return !r; });
    // With two objects on the opening, removing one leaves it covered.
    if (m_cover.empty()) SetBubble(true);
}

void ZovBubbleToys::OnEnterCharPanel() {
    if (platform::ParticleSystem* bubbles = m_bubble.Get()) bubbles->Stop();
}

void ZovBubbleToys::OnExitCharPanel() { SetBubble(!m_isCovered); }
