/*
 * Matches the place and object a mask lands on against a list of adjustments and moves the mask
 * into the pose found. A drop during play goes through OnPlaceSubmit, which plays the sound,
 * sticks the mask and then starts a routine that eases it into place. At game start the same
 * lookup runs on the node the mask already hangs from, and the pose is set at once, without sound
 * or easing.
 */
#include "props/home/zov_adjustable_face_mask.h"

#include <algorithm>
#include <cmath>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "framework/ext/value/string_ext.h"
#include "platform/core/time.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/events/base_sender_ev.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "play/physics/stick/zov_stickable.h"
#include "props/home/home_services.h"

QLLBY_REGISTER_COMPONENT(ZovAdjustableFaceMask);

void FaceMaskAdjustment::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_adjustID, m_comparasionType, m_zovObjectID, m_newPosition, m_newRotation, m_newScale, m_stickSfx);
}

void ZovAdjustableFaceMask::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_adjustments);
}

void ZovAdjustableFaceMask::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    m_stickable = home::ComponentOf<ZovStickable>(Owner());
}

// List order matters, since the first match wins: specific entries belong before broad ones. The
// place name is compared by the entry's own comparison type, but the object ID need only occur
// somewhere in the object's name, so an empty ID fits every object.
const FaceMaskAdjustment* ZovAdjustableFaceMask::Find(const std::string& placeName, const std::string& objectName) const {
    for (const FaceMaskAdjustment& a : m_adjustments)
        if (StringExt::Matches(placeName, a.m_adjustID, a.m_comparasionType) &&
            objectName.find(a.m_zovObjectID) != std::string::npos)
            return &a;
    return nullptr;
}

// Going from 350 to 10 the raw difference is -340, which becomes 20, so t = 0.5 gives 360 rather
// than 180. A half turn either way ends up as +180. The result is not wrapped back into 0 to 360.
float ZovAdjustableFaceMask::TurnShorter(float from, float to, float t) {
    float diff = std::fmod(to - from, 360.0f);
    if (diff <= -180.0f) diff += 360.0f;
    if (diff > 180.0f) diff -= 360.0f;
    return from + diff * t;
}

void ZovAdjustableFaceMask::OnPlaceSubmit(IPlaceColliderTrigger*, const ColliderTriggerData& colliderData) {
    auto* place = dynamic_cast<ZovPlaceColliderPart*>(colliderData.collidedPart2.Get());
    ZovObject* face = home::OwnerOf(place);
    ZovObject* owner = Owner();
    if (!place || !face || !owner) return;
    const FaceMaskAdjustment* found = Find(home::PartName(place), face->node()->name());
    if (!found) return;
    // Copied because the pointer leads into m_adjustments, and the calls below should not depend
    // on that list staying put.
    const FaceMaskAdjustment adjustment = *found;
    if (SfxManager* sfx = m_sfxManager.Get(); sfx && !adjustment.m_stickSfx.empty()) sfx->PlaySound(adjustment.m_stickSfx);
    if (ZovStickable* stick = m_stickable.Get())
        stick->DoStick(face, place, owner, colliderData.collidedPart1.Get(), BaseSenderEv(kStickEvent));
    StartRoutine(AdjustPosition(adjustment));
}

// The adjustment is taken by value so that it lives in the coroutine across its waits. The
// starting pose is read after the first wait, so it includes what sticking did to the mask by
// then.
platform::Routine ZovAdjustableFaceMask::AdjustPosition(FaceMaskAdjustment adjustment) {
    co_await platform::NextFrame{};
    ZovObject* owner = Owner();
    if (!owner) co_return;
    platform::Node* n = owner->node();
    const platform::Vector3 p0 = n->localPosition();
    const platform::Vector3 s0 = n->localScale();
    const float r0 = n->localRotationZ();
    float t = 0;
    while (t < 1) {
        co_await platform::NextFrame{};
        // Capping at 1 makes the last step land exactly on the target. With frames of 0.05 s, each
        // adds 0.25 and the move takes four steps.
        t = std::min(1.0f, t + platform::Time::deltaTime() / kSettleTime);
        n->SetLocalPosition({p0.x + (adjustment.m_newPosition.x - p0.x) * t,
                             p0.y + (adjustment.m_newPosition.y - p0.y) * t, p0.z});
        n->SetLocalScale({s0.x + (adjustment.m_newScale.x - s0.x) * t, s0.y + (adjustment.m_newScale.y - s0.y) * t, s0.z});
        n->SetLocalRotationZ(TurnShorter(r0, adjustment.m_newRotation, t));
    }
    co_await platform::NextFrame{};
}

void ZovAdjustableFaceMask::Apply(const FaceMaskAdjustment& adjustment) {
    platform::Node* n = Owner()->node();
    n->SetLocalPosition({adjustment.m_newPosition.x, adjustment.m_newPosition.y, n->localPosition().z});
    n->SetLocalScale({adjustment.m_newScale.x, adjustment.m_newScale.y, n->localScale().z});
    n->SetLocalRotationZ(adjustment.m_newRotation);
}

void ZovAdjustableFaceMask::OnStartGame() {
    ZovObject* owner = Owner();
    platform::Node* parent = owner ? owner->node()->parent() : nullptr;
    platform::Node* above = parent ? parent->parent() : nullptr;
    // The parent is the place, so the search for the face begins one node above it.
    ZovObject* face = above ? above->GetComponentInParent<ZovObject>(true) : nullptr;
    if (!face) return;
    if (const FaceMaskAdjustment* found = Find(parent->name(), face->node()->name())) Apply(*found);
}
