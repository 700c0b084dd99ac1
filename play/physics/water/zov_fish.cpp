/*
 * Drives a fish that swims towards random points and bobs while it has a water area. Dropping it
 * into deep water stores that area and tints the fish; the stick event turns swimming on, and a
 * drag turns it off and clears area and tint. Each frame moves towards the target, advances the
 * bob and then picks a new target once the wait is over. These steps share three pieces of state:
 * the enabled flag, the area and the optional target.
 */
#include "play/physics/water/zov_fish.h"

#include <cctype>
#include <cmath>
#include <numbers>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/node.h"
#include "platform/core/random.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/content/constants.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_move_collider.h"
#include "play/physics/colliders/zov_move_collider_part.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "play/physics/unmove_collideable_data.h"
#include "play/physics/water/zov_water_area_controller.h"

QLLBY_REGISTER_COMPONENT(ZovFish);

namespace {
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

float ZovFish::Range::GetRandom() const { return platform::Random::Range(min, max); }

void ZovFish::Range::Describe(platform::Fields& f) {
    f.Field("min", min);
    f.Field("max", max);
}

void ZovFish::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_bodyPart, m_allowHorizontal, m_movementSpeed, m_reselectDelay, m_maxPulseRange, m_pulsePeriode,
                 m_bubbles, m_mouthPosition, m_realMouth, m_reverse);
}

void ZovFish::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    m_gameController = GameController();
    // The first wait is random and the phase starts between minus and plus one full turn, so
    // several fish don't move in step.
    m_ctr = m_reselectDelay.GetRandom();
    m_rad = (2 * platform::Random::Value() - 1) * kTwoPi;
    ZovObject* owner = Owner();
    platform::Node* parts = owner ? owner->Parts().Trans() : nullptr;
    m_fishContainer = parts ? parts->FindChild("FishContainer") : nullptr;
    m_stickedToDeepWaterArea = BaseReceiverEv(EventScope::Internal, "", ComparisonType::Match, kStickedEvent,
                                              ComparisonType::Match);
    SetupBubbleCollider();
}

// A missing link leaves the area null, and TargetingUpdate then treats the fish as having no
// width.
void ZovFish::AfterInitComponent() {
    ZovObject* owner = Owner();
    auto* move = owner ? owner->ComponentSystem().GetComponent<ZovMoveCollider>() : nullptr;
    ZovMoveColliderPart* part = move ? move->m_moveCollideableData.m_moveColliderPart.Get() : nullptr;
    m_collisionArea = part ? part->BoxCollider() : nullptr;
}

ZovWaterAreaController* ZovFish::WaterArea() const {
    ZovGameController* game = m_gameController.Get();
    return game ? dynamic_cast<ZovWaterAreaController*>(game->GetController(ComponentControllerKind::WaterArea))
                : nullptr;
}

void ZovFish::SetDeepWaterArea(platform::BoxCollider2D* area) {
    m_deepWaterArea = area;
    SetupBubbleCollider();
}

// Slot 0 is overwritten when it exists, so a fish moved from one water to another doesn't gather
// trigger colliders.
void ZovFish::SetupBubbleCollider() {
    for (const auto& ref : m_bubbles) {
        platform::ParticleSystem* bubble = ref.Get();
        if (!bubble) continue;
        platform::ParticleTriggerModule& trigger = bubble->trigger();
        if (trigger.colliderCount() > 0)
            trigger.SetCollider(0, m_deepWaterArea.Get());
        else
            trigger.AddCollider(m_deepWaterArea.Get());
    }
}

void ZovFish::StopBubbles() {
    for (const auto& ref : m_bubbles)
        if (platform::ParticleSystem* bubble = ref.Get()) bubble->Stop();
}

void ZovFish::OnStartGame() {
    ZovObject* owner = Owner();
    platform::Node* holder = owner ? owner->node()->parent() : nullptr;
    // The place is the fish's direct parent, matched by name without regard to case. A fish that
    // starts elsewhere gets no area, a level body and stopped bubbles.
    auto* place = holder && Lower(holder->name()).find(Lower(std::string(Constants::ColliderDeepWater))) !=
                                std::string::npos
                      ? holder->GetComponent<ZovPlaceColliderPart>()
                      : nullptr;
    if (place) {
        SetDeepWaterArea(place->BoxCollider());
    } else {
        m_rad = 0;
        StopBubbles();
    }
    for (const auto& ref : m_bubbles)
        if (platform::ParticleSystem* bubble = ref.Get()) bubble->main().playOnAwake = false;
}

bool ZovFish::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    ZovComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive() || !m_stickedToDeepWaterArea.Matches(ev, scope, false)) return false;
    m_enabled = true;
    m_ctr = m_reselectDelay.GetRandom();
    // An old target is in the coordinates of the former place, so it is dropped before swimming
    // resumes.
    m_target.reset();
    for (const auto& ref : m_bubbles)
        if (platform::ParticleSystem* bubble = ref.Get()) bubble->Play();
    AfterStickToWater();
    return true;
}

// A target picked this frame is first followed in the next one, since picking comes last.
void ZovFish::UpdateComponent(float dt) {
    MoveUpdate(dt);
    PulseUpdate(dt);
    TargetingUpdate(dt);
}

void ZovFish::LateUpdateComponent(float) {
    platform::Node* mouth = m_mouthPosition.Get();
    platform::Node* real = m_realMouth.Get();
    if (mouth && real) real->SetPosition(mouth->position());
}

void ZovFish::TargetingUpdate(float dt) {
    platform::BoxCollider2D* water = m_deepWaterArea.Get();
    if (!m_enabled || !m_allowHorizontal || !water || m_target) return;
    if (m_ctr > 0) {
        m_ctr -= dt;
        return;
    }
    // Collider offsets are set against local positions, which fits a fish parented to the water's
    // node.
    const float ox = water->offset().x, w = water->size().x;
    const platform::BoxCollider2D* own = m_collisionArea.Get();
    const float cx = own ? own->offset().x : 0, cw = own ? own->size().x : 0;
    // For a centred collider, half the fish's width is kept free at both ends. With water centred
    // at 0 and 4 wide and a fish 1 wide, left is -1.5 and right 1.5, and a random value of 0.25
    // gives x = -0.75. A fish wider than the water gets left > right and heads for the water's
    // centre.
    const float left = ox - w / 2 + (cw / 2 + cx);
    const float right = ox + w / 2 - (cw / 2 - cx);
    const float x = left > right ? ox : left + platform::Random::Value() * (right - left);
    ZovObject* owner = Owner();
    m_target = platform::Vector2{x, owner ? owner->node()->localPosition().y : 0};
}

void ZovFish::MoveUpdate(float dt) {
    ZovObject* owner = Owner();
    if (!m_enabled || !m_deepWaterArea || !m_target || !owner) return;
    platform::Node* root = owner->node();
    platform::Vector3 p = root->localPosition();
    const float dx = m_target->x - p.x;
    const float d = dx >= 0 ? 1.0f : -1.0f;
    if (platform::Node* body = m_bodyPart.Get(); body && dx != 0) {
        const float sx = m_reverse ? -d : d;
        body->SetLocalScale({sx, 1, body->localScale().z});
    }
    // With speed 0.2 and dt 0.1 the step is 0.02: a fish 0.5 away moves by that much, while one
    // 0.01 away is put on the target instead of overshooting, and a new wait starts.
    if (m_movementSpeed * dt < std::abs(dx)) {
        p.x += d * m_movementSpeed * dt;
    } else {
        p.x = m_target->x;
        m_ctr = m_reselectDelay.GetRandom();
        m_target.reset();
    }
    p.z = 0;
    root->SetLocalPosition(p);
}

void ZovFish::PulseUpdate(float dt) {
    const float p = m_pulsePeriode;
    if (p == 0) {
        m_rad = 0;
    } else if (m_enabled && m_deepWaterArea) {
        // One period is one full turn: with a period of 1.5, a dt of 0.1 adds about 0.42 radians,
        // which from zero lifts the body by about 0.12 at a range of 0.3.
        m_rad += kTwoPi * dt / p;
        if (m_rad > kTwoPi) m_rad -= kTwoPi;
    } else if (m_rad != 0) {
        // Out of the water the phase runs back to zero at the same rate, and the minimum stops it
        // from crossing zero.
        const float step = std::min(std::abs(m_rad), kTwoPi * dt / p);
        m_rad += m_rad > 0 ? -step : step;
    }
    if (platform::Node* body = m_bodyPart.Get()) {
        platform::Vector3 b = body->localPosition();
        b.y = m_maxPulseRange * std::sin(m_rad);
        body->SetLocalPosition(b);
    }
}

void ZovFish::OnPlaceSubmit(IPlaceColliderTrigger*, const ColliderTriggerData& colliderData) {
    ZovUnmoveColliderPart* part = colliderData.collidedPart2.Get();
    if (!part || part->node()->name().find(Constants::ColliderDeepWater) == std::string::npos) return;
    OnColDeepWater(part);
}

// A null part clears the area; the tint needs both a controller and the part's record.
void ZovFish::OnColDeepWater(ZovUnmoveColliderPart* part) {
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound("fish_to_water");
    SetDeepWaterArea(part ? part->BoxCollider() : nullptr);
    const UnmoveCollideableData* record = part ? part->GetUnmoveCollideableData() : nullptr;
    if (ZovWaterAreaController* water = WaterArea(); water && record)
        water->AddDeepWaterMaterial(Owner(), record->m_waterColor);
}

void ZovFish::OnStartDrag() {
    if (platform::Node* container = m_fishContainer.Get()) {
        container->SetLocalScale({1, 1, container->localScale().z});
        container->SetLocalPosition({0, 0, container->localPosition().z});
    }
    // The area is cleared along with the flag, so movement and targeting stay off until a new drop
    // and a stick event set them again.
    m_enabled = false;
    SetDeepWaterArea(nullptr);
    StopBubbles();
    m_rad = 0;
    if (ZovWaterAreaController* water = WaterArea()) water->RemoveDeepWaterMaterial(Owner());
    AfterDragCheck();
}
