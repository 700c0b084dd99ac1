/*
 * Glides a seat from where it stands to a target when an item is submitted, and puts it back when
 * that same item is dragged away. OnSubmitItem builds the animation, UpdateComponent advances it,
 * and OnOtherObjectDrag cancels it. Saving also moves the seat for a moment, so the seat's local
 * position is shared by the glide, the save and the pick-up, and the order of their writes
 * matters. InitComponent has to run first, because it records the position the others return to.
 */
#include "props/rides/zov_slide.h"

#include "characters/activity/zov_character_game_controller.h"
#include "characters/zov_character.h"
#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "props/rides/playground_riders.h"
#include "tween/easing/interpolation_vec2.h"

QLLBY_REGISTER_COMPONENT(ZovSlide);

ZovSlide::ZovSlide() = default;
ZovSlide::~ZovSlide() = default;

void ZovSlide::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_chairPart, m_moverTarget);
}

void ZovSlide::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    if (ZovPlaceColliderPart* seat = m_chairPart.Get()) {
        // Read once, before a glide has moved the seat; both saving and picking up the rider
        // return to this point.
        const platform::Vector3 p = seat->node()->localPosition();
        m_chairInitialPos = {p.x, p.y};
    }
}

void ZovSlide::SetSeat(platform::Vector2 local) {
    // The glide is two-dimensional, so the node's own z is read back and kept.
    if (ZovPlaceColliderPart* seat = m_chairPart.Get())
        seat->node()->SetLocalPosition({local.x, local.y, seat->node()->localPosition().z});
}

void ZovSlide::OnSubmitItem(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    if (SfxManager* sfx = m_sfxManager.Get())
        sfx->PlaySound("slide", Owner() ? Owner()->node() : nullptr, 1, kSlideSoundDelay);
    m_stickedObj = playground::RiderOf(colliderData);
    ZovPlaceColliderPart* seat = m_chairPart.Get();
    // The sound and the rider come before this check, so a slide without a seat still does both
    // and just has no glide.
    if (!seat) return;
    const platform::Vector3 p = seat->node()->localPosition();
    m_moveAnim = std::make_unique<InterpolationVec2>(Timing(kGlideTime, Easing::InOutQuad), platform::Vector2{p.x, p.y},
                                                     m_moverTarget, true);
    m_moveAnim->OnLerp = [this](platform::Vector2 v) { SetSeat(v); };
    m_moveAnim->OnDone = [this] { m_moveAnim.reset(); };
}

std::string ZovSlide::ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) {
    if (ZovPlaceColliderPart* seat = m_chairPart.Get()) {
        const platform::Vector3 p = seat->node()->localPosition();
        // A second save before the next update must not overwrite this. With the top at (0, 0) and
        // the seat at (3, -2), the first save stores (3, -2); the second would read (0, 0) and the
        // seat would stay at the top.
        if (!m_seatAfterSave) m_seatAfterSave = platform::Vector2{p.x, p.y};
        SetSeat(m_chairInitialPos);
    }
    return ZovComponentActive::ComponentSave(serializer, ownerData, isEditorSave);
}

void ZovSlide::UpdateComponent(float dt) {
    // Restored before the glide runs; the other way round, the old position would overwrite the
    // step just made.
    if (m_seatAfterSave) {
        SetSeat(*m_seatAfterSave);
        m_seatAfterSave.reset();
    }
    if (m_moveAnim) m_moveAnim->Run(dt);
}

void ZovSlide::OnOtherObjectDrag(ZovObject* dragged) {
    // Without the null test, a null drag would equal an empty rider ref and be dereferenced below.
    if (!dragged || dragged != m_stickedObj.Get()) return;
    // Both are cleared before the seat goes back, since either one would move it off the top again
    // at the next update.
    m_moveAnim.reset();
    m_seatAfterSave.reset();
    m_stickedObj = nullptr;
    SetSeat(m_chairInitialPos);
    // Only a character has a pose to stand up from; a toy or an animal just leaves.
    if (auto* character = dragged->ComponentSystem().GetComponent<ZovCharacter>())
        if (ZovCharacterGameController* controller = character->CharacterController()) controller->SitToStandPose();
}
