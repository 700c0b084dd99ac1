/*
 * Copies a particle template found by id, places and plays the copy, and removes it once it stops.
 * The PlayParticle overloads go through CreateParticle, start the effect, optionally play its
 * sound and then hook the stop through SetStopTrigger, whose callback leads to DestroyParticle.
 * Creation and removal both go through the game controller's runtime object creator when there is
 * one, and straight to the platform otherwise. InitParticle has to run first for the controller
 * and the sounds to be available.
 */
#include "play/engine/particles/zov_general_particle_pool.h"

#include <cctype>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/i_scene_starter.h"
#include "framework/engine/lookup.h"
#include "framework/engine/ruvo_engine.h"
#include "platform/core/log.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/data/instantiate.h"
#include "play/engine/controllers/i_runtime_object_creation.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/objects/part_data.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/particles/zov_particle_color.h"
#include "play/engine/particles/zov_particle_resize.h"
#include "play/engine/particles/zov_particle_stopper.h"

using platform::Node;
using platform::ParticleSystem;
using platform::Vector2;
using platform::Vector3;

QLLBY_REGISTER_COMPONENT(ZovGeneralParticlePool);

namespace {

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char can hold for non-ASCII bytes.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

void ZovGeneralParticlePool::Describe(platform::Fields& f) { f.Field("m_availableParticles", m_availableParticles); }

// Without this call copies are still made, by plain instantiation, but PlaySfx stays silent.
void ZovGeneralParticlePool::InitParticle(ISceneStarter* sceneStarter, ZovGameController* gameController) {
    m_controller = gameController;
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

ParticleSystem* ZovGeneralParticlePool::CreateParticle(const std::string& id, Vector2 position, Node* parent,
                                                       int siblingIndex) {
    const std::string key = Lower(id);
    const ParticleData* entry = nullptr;
    // The first match wins, so of two templates named "Spray" and "spray" the later one is never
    // used.
    for (const ParticleData& d : m_availableParticles)
        if (Lower(d.m_id) == key) {
            entry = &d;
            break;
        }
    // A template whose particle reference or node is missing counts as an unknown id.
    const ParticleSystem* prototype = entry ? entry->m_particle.Get() : nullptr;
    if (!prototype || !prototype->node()) return nullptr;
    // -1 asks for the copy to be added without a chosen place among its siblings; other values are
    // passed on as the index.
    const bool add = siblingIndex == -1;
    Node* copy = nullptr;
    ZovGameController* game = m_controller.Get();
    if (IRuntimeObjectCreation* creator = game ? game->m_runtimeObjectCreator.Get() : nullptr) {
        copy = creator->CloneObject(prototype->node(), parent, "Particle", siblingIndex, add);
    } else {
        // No runtime creator in this scene: nothing keeps a layer order to tell.
        copy = platform::Instantiate(prototype->node(), parent, add ? -1 : siblingIndex);
        if (copy) copy->SetName("Particle");
    }
    if (!copy) return nullptr;
    // Activated explicitly, so the copy of an inactive template can play too.
    copy->SetActive(true);
    // The position is local to the parent, and z is set to 0 whatever the template had.
    copy->SetLocalPosition(Vector3{position.x, position.y, 0});
    return copy->GetComponent<ParticleSystem>();
}

ParticleSystem* ZovGeneralParticlePool::PlayParticle(const std::string& id, ZovObject* target, bool playSfx,
                                                     int siblingIndex) {
    Node* targetNode = target ? target->node() : nullptr;
    // The copy becomes a sibling of the target, so the target's local position fits it unchanged:
    // a target at local (3, 2) puts the effect at (3, 2, 0) under the same parent. Without a
    // target the effect sits at the origin with no parent.
    const Vector3 local = targetNode ? targetNode->localPosition() : Vector3{0, 0, 0};
    Node* parent = targetNode ? targetNode->parent() : nullptr;
    ParticleSystem* ps = CreateParticle(id, Vector2{local.x, local.y}, parent, siblingIndex);
    if (!ps) return nullptr;
    // Resized before Play so that the effect starts at its final scale. A target that was never
    // measured has no Data, and the copy then keeps the template's scale.
    if (auto* resize = ps->node()->GetComponent<ZovParticleResize>(); resize && target) {
        resize->InitParticle(m_controller.Get());
        if (target->Parts().Data) resize->ResizeByVector(target->Parts().Data->m_size);
    }
    ps->Play();
    if (playSfx) PlaySfx(id);
    SetStopTrigger(ps);
    return ps;
}

ParticleSystem* ZovGeneralParticlePool::PlayParticle(const std::string& id, Vector2 position, Node* parent, bool playSfx) {
    ParticleSystem* ps = CreateParticle(id, position, parent, -1);
    if (!ps) return nullptr;
    ps->Play();
    if (playSfx) PlaySfx(id);
    SetStopTrigger(ps);
    return ps;
}

// The tint is optional: a template without ZovParticleColor plays in its own colours, and the call
// still returns the effect.
ParticleSystem* ZovGeneralParticlePool::PlayParticle(const std::string& id, Vector2 position, platform::Color color,
                                                     Node* parent, bool playSfx) {
    ParticleSystem* ps = PlayParticle(id, position, parent, playSfx);
    if (ps)
        if (auto* tint = ps->node()->GetComponent<ZovParticleColor>()) tint->ChangeColor(color);
    return ps;
}

// Always asks for the sound and leaves the sibling place open.
ParticleSystem* ZovGeneralParticlePool::PlayParticle(const std::string& id, platform::Color color, ZovObject* target) {
    ParticleSystem* ps = PlayParticle(id, target, true, -1);
    if (ps)
        if (auto* tint = ps->node()->GetComponent<ZovParticleColor>()) tint->ChangeColor(color);
    return ps;
}

// Ids are matched without regard to case, as in CreateParticle. An id outside this chain plays no
// sound, so a new template needs a branch here to be heard.
void ZovGeneralParticlePool::PlaySfx(const std::string& id) {
    SfxManager* sfx = m_sfxManager.Get();
    if (!sfx) return;
    const std::string key = Lower(id);
    if (key == "spraybig" || key == "spray" || key == "spraymed") {
        sfx->PlaySound("puffpaint", nullptr, 1, 0, false, 0.2f);
        sfx->PlaySound("puffspray", nullptr, 1, 0.1f, false, 0.2f);
    } else if (key == "sparkle") {
        sfx->PlaySound("puff", nullptr, 1, 0, false, 0.2f);
    } else if (key == "smokepop") {
        sfx->PlaySound("puffsmoke", nullptr, 1, 0, false, 0.2f);
    } else if (key == "heartblink" || key == "whiteblink") {
        sfx->PlaySound("cling");
    }
}

void ZovGeneralParticlePool::SetStopTrigger(ParticleSystem* particle) {
    Node* n = particle ? particle->node() : nullptr;
    if (!n) return;
    // A stopper that came with the template is reused, so its own settings stay in force.
    auto* stopper = n->GetComponent<ZovParticleStopper>();
    if (!stopper) stopper = n->AddComponent<ZovParticleStopper>();
    // The stop is heard through the callback stop action.
    if (particle->main().stopAction == platform::ParticleSystemStopAction::None)
        particle->main().stopAction = platform::ParticleSystemStopAction::Callback;
    // A Ref and not a raw `this`: the effect can outlive the pool, and the callback then does
    // nothing.
    platform::Ref<ZovGeneralParticlePool> self(this);
    // Each call adds another callback, so a copy should be hooked only once; a second hook would
    // ask for its removal twice.
    stopper->OnStopTrigger.push_back([self](Node* stopped) {
        if (ZovGeneralParticlePool* pool = self.Get()) pool->DestroyParticle(stopped);
    });
}

// A copy made by the runtime creator must also leave through it, so that the creator can keep its
// own records in step.
void ZovGeneralParticlePool::DestroyParticle(Node* node) {
    if (!node) return;
    ZovGameController* game = m_controller.Get();
    if (IRuntimeObjectCreation* creator = game ? game->m_runtimeObjectCreator.Get() : nullptr)
        creator->DestroyObject(node, false);
    else
        platform::Object::Destroy(node);  // heard from inside the particle step: gone at the frame's end
}
