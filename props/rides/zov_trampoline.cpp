/*
 * Moves a mat up and down for as long as its jumper stays on it. A landing, or a jumper found on
 * the mat after loading, leads to StartJump, which builds a fresh tween chainer; PlayTween then
 * alternates the two tweens by starting the other one whenever one completes. UpdateComponent
 * drives the chainer and the short stomped picture. Dragging the jumper away drops the chainer,
 * which is what ends the cycle.
 */
#include "props/rides/zov_trampoline.h"

#include <string>
#include <vector>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/input/zov_user_input_tap_with_disabler.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_object_parenting.h"
#include "play/physics/colliders/zov_surface.h"
#include "play/physics/colliders/zov_surface_part.h"
#include "play/physics/i_gravityable.h"
#include "props/rides/playground_riders.h"
#include "tween/chain/c_tween_chainer.h"
#include "tween/targets/target_type.h"
#include "tween/typed/c_tween_move.h"

QLLBY_REGISTER_COMPONENT(ZovTrampoline);

namespace {
constexpr const char* kJumpUp = "JumpUp";
constexpr const char* kJumpDown = "JumpDown";
}  // namespace

ZovTrampoline::ZovTrampoline() = default;
ZovTrampoline::~ZovTrampoline() = default;

void ZovTrampoline::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_renderer, m_normal, m_stomped, m_surfacePart);
}

void ZovTrampoline::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    if (ZovSurfacePart* mat = m_surfacePart.Get()) {
        const platform::Vector3 p = mat->node()->localPosition();
        // The resting place is read once, before any bounce; the tweens, the save and the stop all
        // return to it.
        m_bottomPos = {p.x, p.y};
    }
}

void ZovTrampoline::AfterInitComponent() {
    ZovObject* owner = Owner();
    // Without a surface on the owner, no jumper is looked for.
    if (!owner || !owner->ComponentSystem().GetComponent<ZovSurface>()) return;
    // A jumper saved on the mat bounces again; the last one found is the jumper.
    ZovObject* found = nullptr;
    owner->Parenting().TraverseChilds([&found](ZovObject* child) {
        // A child counts as being on the mat only if its direct parent node carries a surface
        // part.
        platform::Node* parent = child && child->node() ? child->node()->parent() : nullptr;
        if (parent && parent->GetComponent<ZovSurfacePart>()) found = child;
    });
    if (!found) return;
    m_stickedObj = found;
    StartJump();
}

std::string ZovTrampoline::ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) {
    if (ZovSurfacePart* mat = m_surfacePart.Get()) {
        platform::Node* node = mat->node();
        node->SetLocalPosition({m_bottomPos.x, m_bottomPos.y, node->localPosition().z});
    }
    return ZovComponentActive::ComponentSave(serializer, ownerData, isEditorSave);
}

void ZovTrampoline::OnObjectLanded(IGravityable* landed) {
    if (!landed) return;
    // The latest to land becomes the jumper, so dragging away an earlier one no longer stops the
    // bounce.
    m_stickedObj = landed->Owner();
    StartJump();
}

void ZovTrampoline::StartJump() {
    ZovSurfacePart* mat = m_surfacePart.Get();
    if (mat) {
        platform::Node* node = mat->node();
        // Replacing the chainer restarts the bounce, and callbacks of the old one fall silent
        // through the pointer test in PlayTween.
        m_tweener = std::make_unique<CTweenChainer>();
        // A full bounce takes 0.8 seconds, 0.4 up and 0.4 down. The rise slows towards the top and
        // the fall gathers speed, as under gravity.
        m_tweener->Add(std::make_shared<CTweenMove>(kJumpUp, node,
                                                    platform::Vector2{m_bottomPos.x, m_bottomPos.y + kJumpHeight},
                                                    kHalfJumpTime, Easing::OutQuad, TargetType::Transform));
        m_tweener->Add(std::make_shared<CTweenMove>(kJumpDown, node, m_bottomPos, kHalfJumpTime, Easing::InQuad,
                                                    TargetType::Transform));
        PlayTween(kJumpUp);
    }
    ZovObject* owner = Owner();
    if (!owner) return;
    // Runs even without a mat, so the children are held although nothing moves.
    owner->Parenting().TraverseChilds([this](ZovObject* child) {
        playground::HoldColliders(child, this, true);
        // Loops over a copy, so a change to the list during the calls cannot break the iteration.
        for (const auto& t : std::vector(child->ComponentSystem().TapInputWithDisabler))
            if (ZovUserInputTapWithDisabler* tap = t.Get()) tap->AddDisabler(this, true);
    });
}

void ZovTrampoline::PlayTween(const char* name) {
    if (!m_tweener) return;
    const std::string id = name;
    CTweenChainer* chainer = m_tweener.get();
    m_tweener->PlayExistingTween(id, [this, chainer, id] {
        // The captured pointer is only compared, not followed, so it may refer to a chainer
        // already destroyed. A reset or replaced chainer ends the chain here.
        if (m_tweener.get() != chainer) return;
        // The end of the fall is the moment of impact: the stomped picture shows for 0.1 seconds
        // and the sound plays.
        if (id == kJumpDown) {
            ShowMat(m_stomped);
            m_stompedTimer = kStompTime;
            if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound("boing", Owner() ? Owner()->node() : nullptr);
        }
        PlayTween(id == kJumpUp ? kJumpDown : kJumpUp);
    });
}

void ZovTrampoline::UpdateComponent(float dt) {
    if (m_tweener) m_tweener->Update(dt);
    if (m_stompedTimer > 0) {
        m_stompedTimer -= dt;
        // Reached once per stomp, since the outer test fails after the timer is set to zero.
        if (m_stompedTimer <= 0) {
            m_stompedTimer = 0;
            ShowMat(m_normal);
        }
    }
}

void ZovTrampoline::OnOtherObjectDrag(ZovObject* dragged) {
    // Dragging any object other than the jumper leaves the bounce running.
    if (!dragged || dragged != m_stickedObj.Get()) return;
    m_stickedObj = nullptr;
    m_tweener.reset();
    if (ZovSurfacePart* mat = m_surfacePart.Get()) {
        platform::Node* node = mat->node();
        // The drag can come in mid-bounce, so the mat is put back at rest, keeping its own z.
        node->SetLocalPosition({m_bottomPos.x, m_bottomPos.y, node->localPosition().z});
    }
}

void ZovTrampoline::ShowMat(const std::shared_ptr<platform::Sprite>& sprite) {
    // A missing sprite leaves the current picture in place.
    if (platform::SpriteRenderer* mat = m_renderer.Get(); mat && sprite) mat->SetSprite(sprite);
}
