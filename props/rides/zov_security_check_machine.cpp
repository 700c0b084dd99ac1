/*
 * Shows a copy of each sprite of the objects lying on the machine and moves the copies along with
 * their originals. CloneObject fills two lists, one for black silhouettes and one for forbidden
 * parts, when the scene starts or an object lands; RemoveObject empties them again.
 * UpdateComponent syncs the copies, counts forbidden ones within reach to switch the alarm, and
 * drops objects that have left the machine. UpdateLight then follows the alarm state.
 */
#include "props/rides/zov_security_check_machine.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "framework/ext/render/sprite_renderer_extensions.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"
#include "play/content/constants.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/creation/zov_runtime_object_creator.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_move_collider.h"
#include "play/physics/i_gravityable.h"
#include "play/physics/layers/zov_layer_controller.h"
#include "props/rides/zov_xray_forbidden.h"

QLLBY_REGISTER_COMPONENT(ZovSecurityCheckMachine);

namespace {

bool HasMoveCollider(ZovObject* obj) { return obj && obj->ComponentSystem().GetComponent<ZovMoveCollider>(); }

// Visits a node before its children. The child list is being iterated meanwhile, so a visitor must
// not add or remove nodes; the callers here collect first and act after the walk.
void Walk(platform::Node* n, const std::function<void(platform::Node*)>& visit) {
    if (!n) return;
    visit(n);
    for (const auto& c : n->children()) Walk(c.Get(), visit);
}

}  // namespace

void ZovSecurityCheckMachine::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_scanParent, m_forbiddenScanParent, m_light);
}

void ZovSecurityCheckMachine::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    platform::Node* forbidden = m_forbiddenScanParent.Get();
    platform::SpriteMask* mask = forbidden ? forbidden->GetComponent<platform::SpriteMask>() : nullptr;
    // Half the width of the mask, so a window 4 units wide gives 2. Without a mask it stays 0, and
    // only a copy exactly at the centre could raise the alarm.
    m_scanDistance = mask ? mask->bounds().extents.x : 0.0f;
    if (platform::SpriteRenderer* light = m_light.Get()) SpriteRendererExtensions::SetAlpha(light, 0);
}

// Objects already lying on the machine at the start are scanned here, without waiting for a
// landing.
void ZovSecurityCheckMachine::AfterInitComponent() {
    ZovComponentActive::AfterInitComponent();
    ZovObject* owner = Owner();
    platform::Node* parts = owner ? owner->node()->Find("Parts") : nullptr;
    if (!parts) return;
    std::vector<ZovObject*> lying;
    Walk(parts, [&](platform::Node* n) {
        ZovObject* obj = n->GetComponent<ZovObject>();
        // Takes only objects directly below the machine. CloneObject also copies the sprites of
        // whatever those carry, so taking the carried ones too would copy them twice.
        if (!obj || !n->parent() || n->parent()->GetComponentInParent<ZovObject>() != owner) return;
        if (!n->GetComponentsInChildren<ZovMoveCollider>(true).empty()) lying.push_back(obj);
    });
    // Cloning adds nodes, so it waits until the walk is over.
    for (ZovObject* obj : lying) CloneObject(obj);
}

void ZovSecurityCheckMachine::OnObjectLanded(IGravityable* landed) {
    if (m_scanParent) CloneObject(landed ? landed->Owner() : nullptr);
}

void ZovSecurityCheckMachine::OnObjectRemoved(IGravityable* removedObj) {
    RemoveObject(removedObj ? removedObj->Owner() : nullptr);
}

// Makes one copy per sprite below the object and files it under the nearest object above that
// sprite. Something carried on top thus has entries of its own and can be removed by itself.
void ZovSecurityCheckMachine::CloneObject(ZovObject* obj) {
    if (!obj) return;
    ZovGameController* game = GameController();
    auto* layers = game ? dynamic_cast<ZovLayerController*>(game->GetController(ComponentControllerKind::Layer)) : nullptr;
    for (platform::SpriteRenderer* sprite : obj->node()->GetComponentsInChildren<platform::SpriteRenderer>(true)) {
        // Sprites that already react to a mask are left out, which includes the copies made here.
        if (sprite->maskInteraction() != platform::SpriteMaskInteraction::None) continue;
        platform::Node* at = sprite->node();
        ZovObject* source = at->GetComponentInParent<ZovObject>();
        auto* marker = at->GetComponent<ZovXrayForbidden>();
        // A marked part is treated as forbidden only if there is a parent for forbidden copies;
        // otherwise it becomes a plain silhouette.
        const bool forbidden = marker && m_forbiddenScanParent;
        platform::Node* parent = forbidden ? m_forbiddenScanParent.Get() : m_scanParent.Get();
        if (!parent || !source) continue;
        // Silhouettes exist only while their objects lie here; the save never holds them.
        platform::Node* clone = platform::Node::Create("scaned_" + source->name() + "_" + at->name(),
                                                       std::string(Constants::UnsaveableTag), parent);
        auto* drawn = clone->AddComponent<platform::SpriteRenderer>();
        clone->AddComponent<platform::SortingGroup>();
        drawn->SetMaskInteraction(platform::SpriteMaskInteraction::VisibleInsideMask);
        if (forbidden) {
            drawn->SetSprite(marker->m_forbiddenReplacement);
        } else {
            drawn->SetSprite(sprite->sprite());
            drawn->SetDrawMode(sprite->drawMode());
            // Size matters only in the draw modes that stretch or repeat the sprite, so a simple
            // one keeps its natural size.
            if (sprite->drawMode() != platform::SpriteDrawMode::Simple) drawn->SetSize(sprite->size());
            drawn->SetColor(platform::Color{0, 0, 0, 1});
        }
        clone->SetPosition(at->position());
        clone->SetRotation(at->rotation());
        clone->SetLocalScale(at->lossyScale());
        if (layers) layers->AddNewObject(clone, clone->GetSiblingIndex(), true);
        (forbidden ? m_forbiddenClone : m_zovClone).push_back(ScanData{source, at, clone});
    }
}

// Drops the copies of the object and of the movable objects below it, from both lists. The objects
// are collected first, so that no copy is destroyed during the walk.
void ZovSecurityCheckMachine::RemoveObject(ZovObject* obj) {
    if (!obj) return;
    ZovGameController* game = GameController();
    auto* creator = game ? dynamic_cast<ZovRuntimeObjectCreator*>(game->m_runtimeObjectCreator.Get()) : nullptr;
    std::vector<ZovObject*> gone;
    Walk(obj->node(), [&](platform::Node* n) {
        if (ZovObject* o = n->GetComponent<ZovObject>(); HasMoveCollider(o)) gone.push_back(o);
    });
    for (ZovObject* o : gone)
        for (std::vector<ScanData>* list : {&m_zovClone, &m_forbiddenClone})
            std::erase_if(*list, [&](const ScanData& d) {
                // The test also destroys the copy. That works because erase_if asks once per
                // entry, and an entry whose copy is already gone is simply dropped.
                if (d.m_originalZovObject.Get() != o) return false;
                if (platform::Node* clone = d.m_relatedTransform.Get()) {
                    if (creator)
                        creator->DestroyObject(clone, true);
                    else
                        platform::Object::DestroyImmediate(clone);
                }
                return true;
            });
}

// Objects to drop are gathered first and removed at the end, because RemoveObject erases from the
// lists being looped over here.
void ZovSecurityCheckMachine::UpdateComponent(float dt) {
    ZovObject* owner = Owner();
    std::vector<platform::Ref<ZovObject>> leaving;
    for (std::vector<ScanData>* list : {&m_zovClone, &m_forbiddenClone})
        for (const ScanData& d : *list) {
            platform::Node* sample = d.m_sampleTransform.Get();
            platform::Node* clone = d.m_relatedTransform.Get();
            if (sample && clone) {
                clone->SetPosition(sample->position());
                clone->SetRotation(sample->rotation());
                clone->SetLocalScale(sample->lossyScale());
            }
            ZovObject* source = d.m_originalZovObject.Get();
            // Catches an object that was moved out from under the machine without a removal call,
            // and notes it once however many sprites it has.
            if (source && owner && !source->node()->IsChildOf(owner->node()) &&
                std::none_of(leaving.begin(), leaving.end(), [source](const auto& r) { return r.Get() == source; }))
                leaving.emplace_back(source);
        }
    int hits = 0;
    for (const ScanData& d : m_forbiddenClone)
        if (platform::Node* clone = d.m_relatedTransform.Get();
            clone && std::abs(clone->localPosition().x) <= m_scanDistance * kAlarmReach)
            ++hits;
    SfxManager* sfx = m_sfxManager.Get();
    platform::Node* at = owner ? owner->node() : node();
    // Reacts only to changes between none and some, so a second forbidden part does not start the
    // sound again.
    if (hits >= 1 && !m_isOn) {
        if (sfx) sfx->PlaySound(kAlarmSfx, at, -1);
        m_isOn = true;
        m_isTurning = true;
    } else if (hits == 0 && m_isOn) {
        if (sfx) sfx->StopAudioByName(kAlarmSfx, at, false, 0);
        m_isOn = false;
    }
    UpdateLight(dt);
    // Runs after the count, so a forbidden part that has just left still counts in this update and
    // the alarm ends in the next one.
    for (const auto& r : leaving) RemoveObject(r.Get());
}

// Works in three phases: fading out while the alarm is off, rising to full when it starts, then
// pulsing. At 2 per second a full fade takes half a second, and each phase goes on from the
// present alpha.
void ZovSecurityCheckMachine::UpdateLight(float dt) {
    platform::SpriteRenderer* light = m_light.Get();
    if (!light) return;
    float alpha = light->color().a;
    if (!m_isOn) {
        alpha = std::max(0.0f, alpha - kFadePerSecond * dt);
    } else if (m_isTurning) {
        alpha = std::min(1.0f, alpha + kFadePerSecond * dt);
        if (alpha >= 1) {
            m_isTurning = false;
            // At 0 the cosine is 1 and the pulse starts at full alpha, so there is no jump after
            // the rise.
            m_rad = 0;
        }
    } else {
        constexpr float kTau = 2 * std::numbers::pi_v<float>;
        // One full turn per second, wrapped so that the value stays small. The alpha below is 1 at
        // 0, 0.8 at a quarter turn and 0.6 at half a turn.
        m_rad = std::fmod(m_rad + kTau * dt, kTau);
        alpha = 0.6f + 0.4f * (std::cos(m_rad) + 1) / 2;
    }
    SpriteRendererExtensions::SetAlpha(light, alpha);
}
