/*
 * Moves objects along a machine's belt, steps through the belt's frames and tells whether an
 * object is food. The belt does not hold its riders: the caller passes its list to Carry, which
 * shortens it and returns those that reached the end. SetFrames merely stores the frames, so the
 * picture matches the index after the next ShowFrame or frame change.
 */
#include "props/food/conveyor_belt.h"

#include <algorithm>

#include "framework/audio/sfx_manager.h"
#include "platform/core/node.h"
#include "platform/physics/box_collider_2d.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_common_object_collision_data_checker.h"
#include "play/physics/colliders/zov_move_collider.h"
#include "play/physics/collision/zov_collision_controller.h"
#include "play/physics/colliders/zov_surface_part.h"

void ConveyorBelt::InitSound(const std::string& machineName) { m_sfxData = SfxData(kSfx, -1, machineName); }

// Call InitSound first; until then the request is a default one without the machine's name.
void ConveyorBelt::PlaySound(SfxManager* sfx, platform::Node* at) const {
    if (sfx) sfx->PlaySound(m_sfxData, at, 0);
}

void ConveyorBelt::SetFrames(std::vector<platform::Ref<platform::Node>> frames) {
    m_frames = std::move(frames);
    // A shorter list could leave the index past its end: with 3 frames and index 4 the belt starts
    // again at 0.
    if (m_active >= static_cast<int>(m_frames.size())) m_active = 0;
}

void ConveyorBelt::ShowFrame() {
    for (size_t i = 0; i < m_frames.size(); ++i)
        if (platform::Node* frame = m_frames[i].Get()) frame->SetActive(static_cast<int>(i) == m_active);
}

void ConveyorBelt::AdvanceFrames(float dt) {
    // The call that brings the counter to zero or below still returns; the next one changes the
    // frame. With a frame time of 0.1 and dt 0.04 the counter runs 0.06, 0.02, -0.02, and the
    // fourth call switches.
    if (m_ctr > 0) {
        m_ctr -= dt;
        return;
    }
    m_active = m_frames.empty() || m_active + 1 >= static_cast<int>(m_frames.size()) ? 0 : m_active + 1;
    ShowFrame();
    m_ctr = m_frameTime;
}

std::vector<ZovObject*> ConveyorBelt::Carry(std::vector<platform::Ref<ZovObject>>& riders, float dt,
                                            float rightEnd) const {
    std::vector<ZovObject*> arrived;
    // Empty references must go first, because the loop below dereferences each rider unchecked.
    std::erase_if(riders, [](const auto& r) { return !r; });
    for (const auto& rider : riders) {
        platform::Node* n = rider->node();
        platform::Vector3 p = n->localPosition();
        p.x += m_speed * dt;
        n->SetLocalPosition(p);
        // The position is not pulled back to the end: from 1.9 at speed 2 and dt 0.1 a rider
        // arrives at 2.1 for an end of 2.0.
        if (p.x >= rightEnd) arrived.push_back(rider.Get());
    }
    // Removal waits until the loop is over, since erasing inside it would invalidate the
    // iteration.
    for (ZovObject* obj : arrived) Remove(riders, obj);
    return arrived;
}

float ConveyorBelt::Width(const ZovSurfacePart* belt) {
    const platform::BoxCollider2D* box = belt ? belt->BoxCollider() : nullptr;
    return box ? box->size().x : 0.0f;
}

bool ConveyorBelt::Holds(const std::vector<platform::Ref<ZovObject>>& list, const ZovObject* obj) {
    return std::any_of(list.begin(), list.end(), [obj](const auto& r) { return r.Get() == obj; });
}

void ConveyorBelt::Remove(std::vector<platform::Ref<ZovObject>>& list, const ZovObject* obj) {
    std::erase_if(list, [obj](const auto& r) { return r.Get() == obj; });
}

bool ConveyorBelt::CarriesFood(ZovGameController* game, ZovObject* obj) {
    auto* collision =
        game ? dynamic_cast<ZovCollisionController*>(game->GetController(ComponentControllerKind::Collision)) : nullptr;
    const ZovCommonObjectCollisionDataChecker* checker = collision ? collision->CommonObjectColDataChecker() : nullptr;
    if (!obj || !checker) return false;
    // One matching collider is enough, whatever the object's others are.
    for (ZovMoveCollider* mover : obj->ComponentSystem().GetComponents<ZovMoveCollider>())
        if (checker->CheckInheritance(mover->m_moveCollideableData.m_objectType, ObjectType::Food)) return true;
    return false;
}
