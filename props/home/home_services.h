#pragma once
// What the home props reach through their game controller, and the links from a touched part
// to the object and character that own it.
#include <string>
#include <string_view>

#include "characters/zov_character.h"
#include "framework/ext/value/unicode_text.h"
#include "platform/particles/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/components/i_component_controller.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/creation/zov_destruction_controller.h"
#include "play/engine/creation/zov_runtime_object_creator.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/particles/zov_general_particle_pool.h"
#include "play/physics/colliders/collider_trigger_data.h"
#include "play/physics/colliders/zov_common_object_collision_data_checker.h"
#include "play/physics/colliders/zov_move_collider.h"
#include "play/physics/colliders/zov_move_collider_part.h"
#include "play/physics/colliders/zov_unmove_collider.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"
#include "play/physics/layers/zov_layer_controller.h"
#include "play/physics/object_type.h"

namespace home {

inline ZovRuntimeObjectCreator* Creator(const ZovGameController* game) {
    return game ? dynamic_cast<ZovRuntimeObjectCreator*>(game->m_runtimeObjectCreator.Get()) : nullptr;
}

inline ZovLayerController* Layers(const ZovGameController* game) {
    return game ? dynamic_cast<ZovLayerController*>(game->GetController(ComponentControllerKind::Layer)) : nullptr;
}

inline ZovGeneralParticlePool* ParticlePool(const ZovGameController* game) {
    return game ? dynamic_cast<ZovGeneralParticlePool*>(game->m_particlePool.Get()) : nullptr;
}

// The mark of a change: the pool's puff and sparkle on the object, each with its sound.
inline void Puff(const ZovGameController* game, ZovObject* target) {
    ZovGeneralParticlePool* pool = ParticlePool(game);
    if (!pool || !target) return;
    pool->PlayParticle("smokePop", target);
    pool->PlayParticle("Sparkle", target);
}

// Through the scene's destruction controller, so that it counts as thrown away; outside a play
// scene it is simply destroyed.
inline void Trash(const ZovGameController* game, ZovObject* object) {
    if (!object) return;
    auto* destruction =
        game ? dynamic_cast<ZovDestructionController*>(game->GetController(ComponentControllerKind::Destruction)) : nullptr;
    if (destruction)
        destruction->ToTrash(object);
    else
        platform::Object::Destroy(object->node());
}

// Shows or hides a sprite by its alpha, as the sand in a bucket or on a shovel is.
inline void SetAlpha(platform::SpriteRenderer* renderer, float alpha) {
    if (!renderer) return;
    platform::Color c = renderer->color();
    c.a = alpha;
    renderer->SetColor(c);
}

// Plays or stops a tool's particle, when it has one.
inline void SetPlaying(platform::ParticleSystem* particle, bool statement) {
    if (!particle) return;
    if (statement)
        particle->Play();
    else
        particle->Stop();
}

inline std::string PartName(const platform::Component* part) {
    return part && part->node() ? part->node()->name() : std::string();
}
inline std::string Lower(std::string_view text) { return UnicodeText::ToLowerAscii(text); }
inline bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return Lower(text).starts_with(Lower(prefix));
}
inline bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
    return Lower(text).ends_with(Lower(suffix));
}

inline ZovObject* OwnerOf(const ZovUnmoveColliderPart* part) {
    ZovUnmoveCollider* collider = part ? part->UnmoveCollider() : nullptr;
    return collider ? collider->Owner() : nullptr;
}
inline ZovObject* MoverOf(const ColliderTriggerData& data) {
    const ZovMoveColliderPart* part = data.collidedPart1.Get();
    ZovMoveCollider* collider = part ? part->MoveCollider() : nullptr;
    return collider ? collider->Owner() : nullptr;
}
// Whether the dragged object is of that type or inherits it, by the collision table.
inline bool MoverIs(const ColliderTriggerData& data, ObjectType type) {
    const ZovMoveColliderPart* part = data.collidedPart1.Get();
    ZovMoveCollider* mover = part ? part->MoveCollider() : nullptr;
    return mover && data.checker && data.checker->CheckInheritance(mover->m_moveCollideableData.m_objectType, type);
}
template <class T>
T* ComponentOf(ZovObject* obj) {
    return obj ? obj->ComponentSystem().GetComponent<T>() : nullptr;
}
// The character owning the touched place part, or null.
inline ZovCharacter* CharacterAt(const ColliderTriggerData& data) {
    return ComponentOf<ZovCharacter>(OwnerOf(data.collidedPart2.Get()));
}

}  // namespace home
