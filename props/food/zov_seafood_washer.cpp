/*
 * Runs the washer from tap to basin. A tap on the switch plays a tween, and its end starts a
 * routine that creates the chosen seafood at the belt's start. UpdateComponent then moves the
 * belt, turns arrivals into curved jumps through AddToWasher, and bobs what has landed in the
 * water. Steps that follow a callback wait a frame in SpawnNextFrame and SplashNextFrame. Whatever
 * changes the bobbing list has to be followed by WashMaskCheck, which reads it.
 */
#include "props/food/zov_seafood_washer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/node.h"
#include "platform/core/random.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/physics/collider_2d.h"
#include "play/physics/colliders/zov_surface_part.h"
#include "play/physics/i_gravityable.h"
#include "props/food/food_machine_lookup.h"
#include "props/food/hand_out.h"

QLLBY_REGISTER_COMPONENT(ZovSeafoodWasher);

// The height is set from the current phase before the phase moves on. One period adds a full turn:
// with a period of 1.5, a dt of 0.015 adds a hundredth of 2 pi. Local x is held at 0, while z is
// kept.
void InWasherObject::Update(float dt) {
    if (ZovObject* target = m_target.Get())
        target->node()->SetLocalPosition({0, std::sin(m_currentDiff) * 0.02f, target->node()->localPosition().z});
    m_currentDiff += dt * 2 * std::numbers::pi_v<float> / m_periode;
}

// Defined here, where types the header only declares, such as ZovSurfacePart and SfxManager, are
// complete.
ZovSeafoodWasher::ZovSeafoodWasher() = default;
ZovSeafoodWasher::~ZovSeafoodWasher() = default;

void ZovSeafoodWasher::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_spawnSwitch, m_leftButton, m_rightButton, m_seafoodPreview, m_seafoodMaterials, m_spawnSurface,
                 m_washArea, m_washMask, m_washParticle, m_conveyerParent, m_currentIndex);
}

void ZovSeafoodWasher::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    m_belt.InitSound(Owner() ? Owner()->name() : node()->name());
}

void ZovSeafoodWasher::AfterInitComponent() {
    platform::Node* parent = m_conveyerParent.Get();
    if (!parent) return;
    // The belt's frames are the children of m_conveyerParent; they must be set before one can be
    // shown.
    m_belt.SetFrames(parent->children());
    m_belt.ShowFrame();
}

void ZovSeafoodWasher::OnStartGame() {
    ZovComponentActive::OnStartGame();
    ShowPreview();
    // Has to run before WashMaskCheck, because it fills the list that decides whether the mask
    // shows.
    InitialObjectCheck();
    WashMaskCheck();
    m_belt.PlaySound(m_sfxManager.Get(), Owner() ? Owner()->node() : node());
}

void ZovSeafoodWasher::PlayOnce(const char* sfx) {
    if (SfxManager* s = m_sfxManager.Get()) s->PlaySound(sfx, Owner() ? Owner()->node() : node(), 1);
}

namespace {
// A collider on the button's node or on one nested below it counts as a hit; an unset button
// matches nothing.
bool OnOrBelow(platform::Collider2D* col, platform::Node* node) {
    return col && node && (col->node() == node || col->node()->IsChildOf(node));
}
}  // namespace

void ZovSeafoodWasher::OnTap(platform::Collider2D* pressedCol2D) {
    // Until the refresh tween ends, taps on the arrows are ignored as well as taps on the switch.
    if (m_switchOn) return;
    if (OnOrBelow(pressedCol2D, m_spawnSwitch.Get())) {
        m_switchOn = true;
        PlayOnce(kSwitchSfx);
        PlayOnce("machine_press");
        ZovObject* owner = Owner();
        if (!owner) return;
        // The callbacks run when the tweens end, and the washer may be gone by then, so they hold
        // a ref and check it instead of using this.
        platform::Ref<ZovSeafoodWasher> self(this);
        owner->Tweener().PlayTween(kSpawnTween, [self] {
            ZovSeafoodWasher* washer = self.Get();
            if (!washer) return;
            // The refresh tween starts right after this and does not wait for the seafood to be
            // made.
            washer->StartRoutine(washer->SpawnNextFrame());
            if (ZovObject* o = washer->Owner())
                o->Tweener().PlayTween(kRefreshTween, [self] {
                    if (ZovSeafoodWasher* w = self.Get()) w->m_switchOn = false;
                });
        });
        return;
    }
    if (OnOrBelow(pressedCol2D, m_leftButton.Get())) return MoveIndex(-1);
    if (OnOrBelow(pressedCol2D, m_rightButton.Get())) MoveIndex(1);
}

// Steps by one and wraps at both ends: with three kinds, left from 0 gives 2 and right from 2
// gives 0. An empty list can leave -1, which the range checks in ShowPreview and SpawnSeaFood
// catch.
void ZovSeafoodWasher::MoveIndex(int direction) {
    PlayOnce(kChangeButtonSfx);
    const int count = static_cast<int>(m_seafoodMaterials.size());
    m_currentIndex += direction;
    if (m_currentIndex < 0) m_currentIndex = count - 1;
    if (m_currentIndex >= count) m_currentIndex = 0;
    ShowPreview();
}

void ZovSeafoodWasher::ShowPreview() {
    platform::SpriteRenderer* preview = m_seafoodPreview.Get();
    // A loaded index may lie outside the list; the preview then keeps its picture.
    if (preview && m_currentIndex >= 0 && m_currentIndex < static_cast<int>(m_seafoodMaterials.size()))
        preview->SetSprite(m_seafoodMaterials[static_cast<size_t>(m_currentIndex)].m_spritePreview);
}

platform::Routine ZovSeafoodWasher::SpawnNextFrame() {
    co_await platform::NextFrame{};
    SpawnSeaFood();
}

void ZovSeafoodWasher::SpawnSeaFood() {
    if (m_currentIndex < 0 || m_currentIndex >= static_cast<int>(m_seafoodMaterials.size())) return;
    ZovRuntimeObjectCreator* creator = food_machine::Creator(GameController());
    ZovSurfacePart* belt = m_spawnSurface.Get();
    if (!creator || !belt) return;
    platform::Ref<ZovSeafoodWasher> self(this);
    creator->CreatePendingZovObject(
        m_seafoodMaterials[static_cast<size_t>(m_currentIndex)].m_path, belt, {0, 0}, "", false, false,
        [self](ZovObject* made) {
            // Washer and surface are looked up again, since either may have gone between the
            // request and this callback.
            ZovSeafoodWasher* washer = self.Get();
            ZovSurfacePart* surface = washer ? washer->m_spawnSurface.Get() : nullptr;
            if (!made || !surface) return;
            hand_out::ToSurface(washer->GameController(), made, surface);
            platform::Vector3 p = made->node()->localPosition();
            // Local x counts from the belt's middle, so minus half the width is its start: a width
            // of 3 gives -1.5. UpdateComponent passes the opposite end, 1.5, to Carry.
            p.x = -ConveyorBelt::Width(surface) * 0.5f;
            made->node()->SetLocalPosition(p);
            hand_out::Sparkle(washer->GameController(), made);
            // OnObjectLanded may have listed the object already, and it must not be listed twice.
            if (!ConveyorBelt::Holds(washer->m_onSurfaceObject, made)) washer->m_onSurfaceObject.emplace_back(made);
        });
}

void ZovSeafoodWasher::UpdateComponent(float dt) {
    // The keys are copied and each is looked up again, so a movement callback that changes the map
    // cannot break the loop.
    std::vector<platform::Ref<ZovObject>> jumping;
    for (const auto& [obj, move] : m_moveToWashObjects) jumping.push_back(obj);
    for (const auto& obj : jumping)
        if (auto found = m_moveToWashObjects.find(obj); found != m_moveToWashObjects.end())
            found->second->UpdateBazierMovement(dt);
    for (ZovObject* arrived : m_belt.Carry(m_onSurfaceObject, dt, ConveyorBelt::Width(m_spawnSurface.Get()) * 0.5f))
        AddToWasher(arrived);
    m_belt.AdvanceFrames(dt);
    for (InWasherObject& entry : m_inWasherObjects) entry.Update(dt);
}

bool ZovSeafoodWasher::IsJumping(const ZovObject* obj) const {
    return std::any_of(m_moveToWashObjects.begin(), m_moveToWashObjects.end(),
                       [obj](const auto& e) { return e.first.Get() == obj; });
}

void ZovSeafoodWasher::AddToWasher(ZovObject* obj) {
    ZovLayerController* layers = food_machine::Layers(GameController());
    if (!obj || !layers) return;
    // The parent changes first, because the jump starts from the local position inside the basin
    // and ends at the basin's origin.
    layers->ChangeParent(obj, Owner(), m_washArea.Get(), 0, "", false);
    // An object in mid-jump keeps its running movement and makes no second slide sound.
    if (IsJumping(obj)) return;
    PlayOnce("slide");
    const platform::Vector3 p = obj->node()->localPosition();
    // The middle point lies halfway in x and at least 2 above the origin: a start of (-2, 1) bends
    // through (-1, 3), and a start below 0 still uses height 2.
    auto move = std::make_unique<BazierMovement>(platform::Vector2{p.x, p.y}, platform::Vector2{0, 0},
                                                 std::vector<platform::Vector2>{{p.x / 2, std::max(p.y, 0.0f) + 2}});
    platform::Ref<ZovObject> target(obj);
    move->OnLerp = [target](platform::Vector2 at) {
        if (ZovObject* o = target.Get()) o->node()->SetLocalPosition({at.x, at.y, o->node()->localPosition().z});
    };
    platform::Ref<ZovSeafoodWasher> self(this);
    // The movement is not erased here, since that would destroy it from inside its own callback.
    // The routine does it a frame later, and IsJumping stays true until then.
    move->OnDone = [self, target] {
        if (ZovSeafoodWasher* washer = self.Get()) washer->StartRoutine(washer->SplashNextFrame(target));
    };
    m_moveToWashObjects[target] = std::move(move);
}

platform::Routine ZovSeafoodWasher::SplashNextFrame(platform::Ref<ZovObject> obj) {
    co_await platform::NextFrame{};
    if (platform::ParticleSystem* splash = m_washParticle.Get()) splash->Play();
    PlayOnce(kSplashSfx);
    m_moveToWashObjects.erase(obj);
    ZovObject* target = obj.Get();
    // An object that is gone, or already bobbing, gets no new entry.
    if (!target || std::any_of(m_inWasherObjects.begin(), m_inWasherObjects.end(),
                               [target](const InWasherObject& e) { return e.m_target.Get() == target; }))
        co_return;
    // Phase 0 starts the bob at height 0, just where the jump ended. Adding 1 keeps the period
    // away from 0, by which Update divides.
    m_inWasherObjects.emplace_back(target, 0.0f, 1 + platform::Random::Value());
    WashMaskCheck();
}

void ZovSeafoodWasher::LateUpdateComponent(float) {
    platform::Node* basin = m_washArea.Get();
    bool any = false;
    for (const auto& ref : m_lastPreviousInWasher) {
        ZovObject* obj = ref.Get();
        if (obj && basin && obj->node()->IsChildOf(basin)) continue;
        if (obj) RemoveBobbing(obj);
        any = true;
    }
    if (any) WashMaskCheck();
}

bool ZovSeafoodWasher::IsValidFallingObj(ZovObject* fallingObj) {
    return ConveyorBelt::CarriesFood(GameController(), fallingObj);
}

void ZovSeafoodWasher::OnObjectLanded(IGravityable* landed) {
    ZovObject* obj = landed ? landed->Owner() : nullptr;
    if (obj && !ConveyorBelt::Holds(m_onSurfaceObject, obj)) m_onSurfaceObject.emplace_back(obj);
}

// The object may be on the belt, in mid-jump or in the basin, so it is cleared from all three
// containers. Erasing its movement also stops the jump.
void ZovSeafoodWasher::OnObjectRemoved(IGravityable* removedObj) {
    ZovObject* obj = removedObj ? removedObj->Owner() : nullptr;
    if (!obj) return;
    ConveyorBelt::Remove(m_onSurfaceObject, obj);
    std::erase_if(m_moveToWashObjects, [obj](const auto& e) { return e.first.Get() == obj; });
    RemoveBobbing(obj);
    WashMaskCheck();
}

// An entry left behind would go on resetting its object's local position each frame, even under a
// new parent.
void ZovSeafoodWasher::RemoveBobbing(const ZovObject* obj) {
    std::erase_if(m_inWasherObjects, [obj](const InWasherObject& e) { return e.m_target.Get() == obj; });
}

void ZovSeafoodWasher::InitialObjectCheck() {
    ZovObject* owner = Owner();
    ZovSurfacePart* belt = m_spawnSurface.Get();
    platform::Node* basin = m_washArea.Get();
    if (!owner) return;
    // Sorts the objects already on the washer at game start by their direct parent: belt children
    // ride on, basin children bob at once, without a jump or splash.
    for (ZovObject* child : owner->Parenting().Childs()) {
        platform::Node* parent = child->node()->parent();
        if (belt && parent == belt->node()) {
            if (!ConveyorBelt::Holds(m_onSurfaceObject, child)) m_onSurfaceObject.emplace_back(child);
        } else if (basin && parent == basin) {
            child->node()->SetLocalPosition({0, 0, child->node()->localPosition().z});
            // Drawn in two statements because the order in which arguments are evaluated is not
            // fixed. Draws of 0.75 and 0.5 give a phase of pi / 2 and a period of 1.5, so objects
            // do not bob in step.
            const float r1 = platform::Random::Value();
            const float r2 = platform::Random::Value();
            m_inWasherObjects.emplace_back(child, (r1 - 0.5f) * 2 * std::numbers::pi_v<float>, r2 + 1);
            m_lastPreviousInWasher.emplace_back(child);
        }
    }
}

void ZovSeafoodWasher::WashMaskCheck() {
    if (platform::Node* mask = m_washMask.Get()) mask->SetActive(!m_inWasherObjects.empty());
}
