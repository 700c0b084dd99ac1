/*
 * Takes in ingredients dropped on the machine's hopper. OnSubmitItem hands the ingredient's data
 * to the maker, sticks the object to the place and starts SuckIn, which moves it along a curve to
 * the local origin while a tween shrinks it. UpdateComponent drives the curve, and its end trashes
 * the object. m_enteringMaterial lists ingredients taken in but not yet trashed, so that a game
 * save can remove those still on their way.
 */
#include "props/nature/zov_miracle_seed_maker_material_place.h"

#include <algorithm>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "play/engine/events/base_sender_ev.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_move_collider.h"
#include "play/physics/colliders/zov_move_collider_part.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "play/physics/stick/i_stickable.h"
#include "props/general/i_witchcraft_material.h"
#include "props/nature/garden_lookup.h"
#include "props/nature/zov_miracle_seed_maker.h"
#include "tween/targets/target_type.h"
#include "tween/typed/c_tween_scale.h"

using platform::Vector2;

QLLBY_REGISTER_COMPONENT(ZovMiracleSeedMakerMaterialPlace);

void ZovMiracleSeedMakerMaterialPlace::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

const std::string& ZovMiracleSeedMakerMaterialPlace::MaterialID() const {
    // Static because the method returns a reference; a local string would be gone before the
    // caller could read it.
    static const std::string none;
    const ZovMiracleSeedMaker* maker = m_maker.Get();
    return maker ? maker->m_materialID : none;
}

// Expects a live object: a null argument would match an entry whose object is already gone.
bool ZovMiracleSeedMakerMaterialPlace::Entering(const ZovObject* object) const {
    return std::any_of(m_enteringMaterial.begin(), m_enteringMaterial.end(),
                       [&](const platform::Ref<ZovObject>& r) { return r.Get() == object; });
}

bool ZovMiracleSeedMakerMaterialPlace::IsValidStickingObj(ZovObject* obj) {
    const ZovMiracleSeedMaker* maker = m_maker.Get();
    // Refusing during a run keeps SetProp from changing the colour or product between the tap and
    // Produce.
    if (!maker || maker->InProgress() || !obj) return false;
    const auto* material = obj->ComponentSystem().GetComponent<IWitchcraftMaterial>();
    return material && material->GetMaterialData(maker->m_materialID);
}

void ZovMiracleSeedMakerMaterialPlace::OnSubmitItem(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    ZovMiracleSeedMaker* maker = m_maker.Get();
    ZovMoveColliderPart* movePart = colliderData.collidedPart1.Get();
    ZovObject* object = garden::Dropped(colliderData);
    const auto* material = object ? object->ComponentSystem().GetComponent<IWitchcraftMaterial>() : nullptr;
    // Null when the object, its material, the maker or matching data is missing, so the one test
    // below covers all of these.
    const WitchcraftMaterialData* data = material && maker ? material->GetMaterialData(maker->m_materialID) : nullptr;
    if (!data) return;
    // The charge counts from the drop, not from the end of the animation, so it holds even if the
    // ingredient disappears on its way in.
    maker->SetProp(*data);
    // Keeps one entry per object, even if the same one is submitted again.
    if (!Entering(object)) m_enteringMaterial.emplace_back(object);
    auto* stickable = object->ComponentSystem().GetComponent<IStickable>();
    if (!stickable) return;
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(kSuckSfx, Owner() ? Owner()->node() : nullptr);
    auto* place = dynamic_cast<ZovPlaceColliderPart*>(colliderData.collidedPart2.Get());
    stickable->DoStick(Owner(), place, object, movePart, BaseSenderEv(kStickEvent));
    StartRoutine(SuckIn(object));
}

platform::Routine ZovMiracleSeedMakerMaterialPlace::SuckIn(platform::Ref<ZovObject> objectRef) {
    co_await platform::NextFrame{};
    // The object may have gone during the frame's wait, so the pointer is taken from the Ref only
    // now.
    ZovObject* object = objectRef.Get();
    if (!object) co_return;
    platform::Node* n = object->node();
    const platform::Vector3 p = n->localPosition();
    // The control point lies halfway along x and 2 above the start or above 0, whichever is
    // higher, so the path arches over. A start of (4, 1) gives (2, 3), and (4, -1) gives (2, 2).
    const Vector2 control(p.x * 0.5f, std::max(p.y, 0.0f) + 2.0f);
    // One curve at a time: a later material takes it over and the earlier one stays where it is.
    m_bazierMovement = std::make_unique<BazierMovement>(Vector2(p.x, p.y), Vector2(0, 0), std::vector<Vector2>{control});
    // Only x and y follow the curve; z is read back and kept, so the object's depth does not
    // change.
    m_bazierMovement->OnLerp = [objectRef](Vector2 at) {
        if (ZovObject* o = objectRef.Get()) o->node()->SetLocalPosition({at.x, at.y, o->node()->localPosition().z});
    };
    m_bazierMovement->OnDone = [this, objectRef] {
        m_bazierMovement.reset();
        // A save may have trashed it on the way.
        if (ZovObject* o = objectRef.Get(); o && Entering(o)) TrashEntering(o);
    };
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(kSuckSfx, Owner() ? Owner()->node() : nullptr);
    auto shrink = std::make_shared<CTweenScale>(kScaleDownTween, n, Vector2(0, 0), m_destroyScaleDownInterval,
                                                m_destroyScaleDownDelay, Easing::Linear, TargetType::Transform);
    object->Tweener().Add(shrink);
    // Weak, so that the callback does not itself keep the tween alive.
    std::weak_ptr<CTweenScale> played = shrink;
    object->Tweener().PlayExistingTween(kScaleDownTween, [objectRef, played] {
        ZovObject* o = objectRef.Get();
        // Removed by pointer and not by name, so the callback takes off the very tween that this
        // call added.
        if (const auto t = played.lock(); o && t) o->Tweener().Remove(t.get());
    });
}

void ZovMiracleSeedMakerMaterialPlace::TrashEntering(ZovObject* object) {
    if (!object) return;
    // Unlisted before it is trashed, so a later save does not trash it a second time. Dead refs
    // are cleared in the same pass.
    std::erase_if(m_enteringMaterial, [&](const platform::Ref<ZovObject>& r) { return !r || r.Get() == object; });
    const ZovMiracleSeedMaker* maker = m_maker.Get();
    garden::Trash(maker ? maker->GameController() : GameController(), object);
}

void ZovMiracleSeedMakerMaterialPlace::UpdateComponent(float dt) {
    if (m_bazierMovement) m_bazierMovement->UpdateBazierMovement(dt);
}

std::string ZovMiracleSeedMakerMaterialPlace::ComponentSave(IDataSerializer* serializer, ObjectData* ownerData,
                                                           bool isEditorSave) {
    const std::string record = ZovComponentActive::ComponentSave(serializer, ownerData, isEditorSave);
    if (isEditorSave) return record;
    // A material in flight is never saved: it goes now, and its curve, if any, has nothing left to move.
    const std::vector<platform::Ref<ZovObject>> entering = m_enteringMaterial;
    // Emptied before the loop, which walks the copy, so nothing that Trash sets off can disturb
    // the iteration. If the curve ends later, its callback finds the object no longer listed and
    // leaves it alone.
    m_enteringMaterial.clear();
    for (const auto& material : entering)
        if (ZovObject* o = material.Get()) garden::Trash(GameController(), o);
    return record;
}
