/*
 * Runs one object's fall and hop, from the landing cast to the sounds and the final report.
 * InitComponent must come first, since it creates the movement, scale and rotate helpers; until
 * then the methods do nothing or return defaults. SetFall starts all three helpers, OnMove
 * advances the movement, and CheckFallDone ends the fall once the scale and rotate tweens have
 * finished. Jump goes through the decider, while JumpRelease plays the hop and then runs its
 * completion. ForceStop cuts off either one and reports it to the gravity controller as canceled.
 */
#include "play/physics/gravity/zov_gravityable.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/i_scene_starter.h"
#include "framework/engine/lookup.h"
#include "framework/engine/ruvo_engine.h"
#include "framework/ext/value/float_ext.h"
#include "framework/ext/value/math_extensions.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/contact_filter_2d.h"
#include "platform/physics/physics_2d.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/motion/zov_object_motion.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_object_bottom.h"
#include "play/engine/objects/zov_tween.h"
#include "play/persistence/game_data_model.h"
#include "play/physics/gravity/gravity_fall_movement.h"
#include "play/physics/gravity/gravityable_rotate_logic.h"
#include "play/physics/gravity/gravityable_scale_logic.h"
#include "play/physics/gravity/i_water_fall_listener.h"
#include "play/physics/gravity/zov_gravity_controller.h"
#include "play/physics/gravity/zov_gravity_or_stick_decider.h"
#include "play/physics/gravity/zov_gravity_save_model.h"
#include "tween/targets/target_type.h"
#include "tween/typed/c_tween_move.h"

using platform::Node;
using platform::Vector2;
using platform::Vector3;

QLLBY_REGISTER_COMPONENT(ZovGravityable);

namespace {
bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

IWaterFallListener* Water(ZovGameController* game) {
    return game ? dynamic_cast<IWaterFallListener*>(game->GetController(ComponentControllerKind::WaterArea)) : nullptr;
}

ZovGravityController* Gravity(ZovGameController* game) {
    return game ? dynamic_cast<ZovGravityController*>(game->GetController(ComponentControllerKind::Gravity)) : nullptr;
}
}  // namespace

ZovGravityable::ZovGravityable() : m_rand(MathExtensions::GetRandom()) {}
ZovGravityable::~ZovGravityable() = default;

void ZovGravityable::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_bottomPart, m_isFoodStacker, m_landedSfx, m_landedLowerSfx, m_waterLandedSfx);
}

void ZovGravityable::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_gameController = GameController();
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    ZovObject* owner = Owner();
    ZovObjectBottom* bottom = owner ? owner->Bottom() : nullptr;
    // Only a warning: setup goes on, and without a box GetLandedAreaCandidates returns an empty
    // list, so no surface is found.
    if (!bottom || !bottom->Box())
        platform::Log::Warning("ZovGravityable on ", owner ? owner->name() : std::string("?"),
                               ": the object has no bottom box; it cannot fall");
    m_bottomPart.InitGravityBottomData(bottom ? bottom->Box() : nullptr);
    m_scaleLogic = std::make_unique<GravityableScaleLogic>(owner);
    m_rotateLogic = std::make_unique<GravityableRotateLogic>(owner);
    m_movement = std::make_unique<GravityFallMovement>(this);
    // Replaces the generator, so a call to SetRandom has to come after InitComponent to have an
    // effect.
    m_rand = MathExtensions::GetRandom();
}

Node* ZovGravityable::Trans() const { return node(); }

void ZovGravityable::SetFall(Vector2 targetPos, Vector2 outOfBGOffset, const std::string& surfaceType) {
    // Without the movement nothing else may start either, or the object would shrink and turn
    // without falling.
    if (!m_movement) return;
    m_movement->StartFall(targetPos, outOfBGOffset, surfaceType);
    if (m_scaleLogic) m_scaleLogic->ScaleTween();
    if (m_rotateLogic) m_rotateLogic->RotateTween();
    if (ZovObject* owner = Owner()) owner->Motion().OnGravityStartFall();
}

void ZovGravityable::OnMove(float dt) {
    if (m_movement) m_movement->OnMove(dt);
}

std::vector<platform::RaycastHit2D> ZovGravityable::GetLandedAreaCandidates(int castLayer, Vector2 offset) const {
    platform::BoxCollider2D* box = m_bottomPart.Box2D();
    Node* boxNode = m_bottomPart.Box2DTrans();
    // A NaN y has no usable sign to pick a direction from, so it gives no hits.
    if (!box || !boxNode || std::isnan(offset.y)) return {};
    const Vector3 p = boxNode->position();
    Vector2 origin{p.x, p.y};
    // Only x shifts the start of the cast; y does no more than pick the direction. With the box at
    // x = 2 and offset (0.3, -0.5), the cast starts at x = 1.7 and goes up. An offset shorter than
    // about 0.00001 counts as zero.
    if (offset.SqrMagnitude() >= 1e-10f) origin.x -= offset.x;
    const Vector3 size = box->bounds().size();
    const Vector2 direction = offset.y >= 0 ? Vector2::down() : Vector2::up();
    // The bottom box is usually switched off so that it takes no touches; the cast only needs
    // its size, which a disabled collider still reports.
    return platform::Physics2D::BoxCastAll(origin, {size.x, size.y}, 0, direction, m_castLength,
                                           platform::ContactFilter2D::Layers(castLayer));
}

// These four getters work before InitComponent too, giving not moving, position (0, 0), scale (1,
// 1) and rotation 0.
bool ZovGravityable::IsMoving() const { return m_movement && m_movement->Moving; }
Vector2 ZovGravityable::FinalPos() const { return m_movement ? m_movement->FinalPos : Vector2{0, 0}; }
Vector2 ZovGravityable::FinalScale() const { return m_scaleLogic ? m_scaleLogic->DefaultScale : Vector2{1, 1}; }
float ZovGravityable::FinalRot() const { return m_rotateLogic ? m_rotateLogic->DefaultRotation : 0.0f; }

void ZovGravityable::Jump() {
    // Raised before Decide because the completion in JumpRelease drops a hop whose flag is down.
    // It is lowered when no destination is found, when the hop ends, or by ForceStop.
    IsJumpReleasing = true;
    ZovGameController* game = m_gameController.Get();
    auto* decider = game ? dynamic_cast<ZovGravityOrStickDecider*>(game->GravOrStickDecider()) : nullptr;
    // The callback holds a Ref instead of this, so it does nothing if the component is gone by the
    // time it runs.
    platform::Ref<ZovGravityable> self(this);
    if (!decider) {
        IsJumpReleasing = false;
        return;
    }
    decider->Decide(Owner(), [self] {
        if (ZovGravityable* g = self.Get()) g->IsJumpReleasing = false;
    });
}

void ZovGravityable::RemoveJumpTween() {
    ZovObject* owner = Owner();
    // Does nothing when no hop tween exists, so callers need not check first.
    if (!m_twJump || !owner) return;
    owner->Tweener().Remove(m_twJump.get());
    m_twJump.reset();
}

void ZovGravityable::JumpRelease(bool isWaterSurface, Vector2 targetLandedPos, std::function<void()> onCompleted) {
    ZovObject* owner = Owner();
    if (!owner || !m_movement) return;
    // The order and number of the draws are part of the behaviour: a fixed generator from
    // SetRandom gives the same hop only while they stay as they are. Draws of h = 100, s = 20, d =
    // 1, t = 30 from local (1, 2) move the object to (0.8, 3) in 0.3 seconds; any d other than 1
    // moves it to the right instead.
    const int h = m_rand.Next(80, 120);
    const int s = m_rand.Next(0, 30);
    const int d = m_rand.Next(1, 3);
    const int t = m_rand.Next(25, 40);
    const Vector3 p3 = owner->node()->localPosition();
    const Vector2 p{p3.x, p3.y};
    // Set before the tween starts, because SaveState reads the movement's FinalPos during a hop as
    // well as during a fall.
    m_movement->SetJumpFinalPos(targetLandedPos, isWaterSurface);
    RemoveJumpTween();
    owner->Tweener().StopMoveTweens();
    const Vector2 to{d == 1 ? p.x - s / 100.0f : p.x + s / 100.0f, p.y + h / 100.0f};
    m_twJump = std::make_shared<CTweenMove>("tw_small_jump", owner->node(), to, t / 100.0f, Easing::OutQuad,
                                            TargetType::Transform);
    owner->Tweener().AddTween(m_twJump);
    // If hop 3 is replaced by hop 4, a late completion of hop 3 carries serial 3, sees 4 in the
    // component and returns, so it cannot remove the new tween or run its own onCompleted.
    const int serial = ++m_jumpSerial;
    platform::Ref<ZovGravityable> self(this);
    owner->Tweener().PlayTween("tw_small_jump", [self, serial, onCompleted = std::move(onCompleted)] {
        ZovGravityable* g = self.Get();
        if (!g || serial != g->m_jumpSerial) return;
        g->RemoveJumpTween();
        if (!g->IsJumpReleasing) return;
        // Lowered before onCompleted runs, so that a new hop started from there keeps the flag it
        // raises.
        g->IsJumpReleasing = false;
        if (onCompleted) onCompleted();
    });
}

void ZovGravityable::ForceStop() {
    // Comes before the tween is stopped: should stopping it run the completion, that finds the
    // flag down and skips onCompleted.
    IsJumpReleasing = false;
    // A hop stopped here must not carry on to its end.
    if (ZovObject* owner = Owner(); owner && m_twJump) owner->Tweener().StopTween("tw_small_jump");
    RemoveJumpTween();
    if (m_movement) m_movement->StopFall();
    if (ZovGravityController* gravity = Gravity(m_gameController.Get())) gravity->OnFallDone(this, true);
}

void ZovGravityable::OnFirstTouchSurface(Vector2 targetPos, const std::string& surfaceType, bool isWaterSurface) {
    if (!isWaterSurface) {
        PlayLandedSfx(surfaceType);
        return;
    }
    PlayWaterLandedSfx();
    IWaterFallListener* water = Water(m_gameController.Get());
    ZovObject* owner = Owner();
    if (!water || !owner) return;
    Node* parent = owner->node()->parent();
    // targetPos is in the parent's space, while the water listener gets a world point. Under an
    // unrotated, unscaled parent at (5, 0), a target of (1, 2) becomes (6, 2); without a parent
    // the two are the same.
    const Vector3 w = parent ? parent->TransformPoint({targetPos.x, targetPos.y, 0}) : Vector3{targetPos.x, targetPos.y, 0};
    water->OnFirstTouchSurface(owner, {w.x, w.y}, false);
}

bool ZovGravityable::CheckFallDone(bool isWaterSurface) {
    // Returning false leaves the fall open, so the caller has to ask again until both tweens are
    // over.
    if (!m_scaleLogic || m_scaleLogic->IsScalingDown() || !m_rotateLogic || m_rotateLogic->IsRotating()) return false;
    // The movement stops before the listeners are told; the water listener hears first, then the
    // gravity controller.
    if (m_movement) m_movement->StopFall();
    ZovGameController* game = m_gameController.Get();
    if (isWaterSurface)
        if (IWaterFallListener* water = Water(game)) water->OnFallDone(Owner());
    if (ZovGravityController* gravity = Gravity(game)) gravity->OnFallDone(this, false);
    return true;
}

void ZovGravityable::PlaySfx(const std::string& name) {
    // An empty name plays nothing, so clearing one of the sound fields mutes that landing.
    if (SfxManager* sfx = m_sfxManager.Get(); sfx && !name.empty()) sfx->PlaySound(name);
}

void ZovGravityable::PlayLandedSfx(const std::string& surfaceType) {
    // Matches part of the type string, so a longer type containing the word counts as well.
    // Shallow water is tested first and wins if both words occur.
    if (Contains(surfaceType, "WaterShallowSurface"))
        PlaySfx("water_splash");
    else if (Contains(surfaceType, "MudSurface"))
        PlaySfx("mud");
    else
        PlaySfx(m_landedSfx);
}

void ZovGravityable::PlayLowLandedSfx(const std::string& surfaceType) {
    // Mud and shallow water make no low landing sound.
    if (Contains(surfaceType, "MudSurface") || Contains(surfaceType, "WaterShallowSurface")) return;
    PlaySfx(m_landedLowerSfx);
}

void ZovGravityable::PlayWaterLandedSfx() { PlaySfx(m_waterLandedSfx); }

ZovGravitySaveModel ZovGravityable::SaveState(ObjectData* ownerData, bool) {
    ZovGravitySaveModel model;
    model.m_isMoving = IsMoving() ? 1 : 0;
    // A hop counts here even if IsMoving is false: the model then saves 0, but the position and
    // scale written are still the final ones. Otherwise a save made in mid-hop would leave the
    // object in the air, as LoadState does not resume anything.
    if ((IsMoving() || IsJumpReleasing) && ownerData) {
        // A reload shows the object landed.
        const Vector2 at = FinalPos();
        const Vector2 scale = FinalScale();
        ownerData->m_position = {FloatExt::ToDouble(at.x, 3), FloatExt::ToDouble(at.y, 3)};
        ownerData->m_scale = {FloatExt::ToDouble(scale.x, 3), FloatExt::ToDouble(scale.y, 3)};
        if (ownerData->m_partsData) ownerData->m_partsData->m_rotation = FinalRot();
    }
    return model;
}
