/*
 * Fills a bucket when it is dragged over sand and empties it as a sand castle when it is tapped.
 * OnDragged uses up the sand place and marks the bucket full; OnTap leads to PourSand, which runs
 * a chain of tweens and a delayed spawn routine side by side. m_isBusy blocks filling and tapping
 * until the last tween ends. The fill flag is the one value saved, and SetFillWithSand keeps the
 * sand sprite's alpha in step with it.
 */
#include "props/home/zov_sand_castle_bucket.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/drag/zov_draggable.h"
#include "play/engine/objects/zov_utils.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "play/physics/colliders/zov_surface_part.h"
#include "props/home/home_services.h"

QLLBY_REGISTER_COMPONENT(ZovSandCastleBucket);

void ZovSandCastleBucketSaveModel::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_isFilledWithSand); }

void ZovSandCastleBucket::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_sandCastleTemplatePath, m_sandOnBucket);
}

void ZovSandCastleBucket::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_draggable = home::ComponentOf<ZovDraggable>(Owner());
}

void ZovSandCastleBucket::OnStartGame() {
    SetDraggable(true);
    // Passing the flag back through its setter makes the sand sprite match it before play begins.
    SetFillWithSand(m_isFilledWithSand);
    if (ZovObject* owner = Owner()) owner->Tweener().PlayExistingTween("tw_reset");
}

void ZovSandCastleBucket::SetFillWithSand(bool filled) {
    m_isFilledWithSand = filled;
    home::SetAlpha(m_sandOnBucket.Get(), filled ? 1.0f : 0.0f);
}

void ZovSandCastleBucket::SetDraggable(bool on) {
    if (ZovDraggable* drag = m_draggable.Get()) drag->SetIsActive(on);
}

void ZovSandCastleBucket::PlayParticle() { home::Puff(GameController(), Owner()); }

void ZovSandCastleBucket::OnDragged(IPlaceColliderTrigger*, const ColliderTriggerData& colliderData) {
    ZovUnmoveColliderPart* place = colliderData.collidedPart2.Get();
    // The name is matched by its beginning and without regard to case, so "sandplace_2" counts
    // too. A full or busy bucket leaves the sand where it is.
    if (!home::StartsWithNoCase(home::PartName(place), "SandPlace") || m_isFilledWithSand || m_isBusy) return;
    SetFillWithSand(true);
    // The whole object that owns the sand part is trashed, so one sand place fills one bucket.
    home::Trash(GameController(), home::OwnerOf(place));
    PlayParticle();
}

void ZovSandCastleBucket::OnTap(platform::Collider2D*) {
    if (m_isFilledWithSand && !m_isBusy) PourSand();
}

ZovUnmoveColliderPart* ZovSandCastleBucket::CurrentUnmoveCollider() const {
    ZovObject* owner = Owner();
    return owner ? owner->Parenting().GetUnmoveColliderPart() : nullptr;
}

// The bucket must stand on a ZovSurfacePart that is not water, and the surface's owner must not
// have a component named by kBeltType or kTrampolineType. With no part under it the cast gives
// null and pouring is refused.
bool ZovSandCastleBucket::CanPourHere() const {
    auto* surface = dynamic_cast<ZovSurfacePart*>(CurrentUnmoveCollider());
    if (!surface) return false;
    const UnmoveCollideableData* data = surface->GetUnmoveCollideableData();
    if (data && data->m_isWaterSurface) return false;
    ZovObject* below = home::OwnerOf(surface);
    return !ZovUtils::HasComponentNamed(below, kBeltType) && !ZovUtils::HasComponentNamed(below, kTrampolineType);
}

void ZovSandCastleBucket::PourSand() {
    ZovObject* owner = Owner();
    // Tested before anything changes, so a tap in an unsuitable spot leaves the bucket full and
    // draggable.
    if (!owner || !CanPourHere()) return;
    m_isBusy = true;
    SetDraggable(false);
    if (ZovLayerController* layers = home::Layers(GameController())) layers->SetLastSibling(owner);
    // The routine keeps its own time: the castle appears after kCastleDelay, whether or not the
    // pour tween has ended by then.
    StartRoutine(SpawnSandCastle());
    const platform::Ref<ZovSandCastleBucket> self(this);
    owner->Tweener().PlayExistingTween("tw_pour", [self] {
        ZovSandCastleBucket* bucket = self.Get();
        if (!bucket || !bucket->Owner()) return;
        // The sand goes only when the pour tween ends, so a save made during the pour still holds
        // a full bucket.
        bucket->SetFillWithSand(false);
        bucket->Owner()->Tweener().PlayExistingTween("tw_normalize", [self] {
            ZovSandCastleBucket* b = self.Get();
            if (!b) return;
            // Tapping and dragging come back only here, after the bucket has returned from its
            // pouring pose.
            b->m_isBusy = false;
            b->SetDraggable(true);
        });
    });
}

// Owner, creator, surface and position are all read after the wait, so the castle is made where
// the bucket is at that moment.
platform::Routine ZovSandCastleBucket::SpawnSandCastle() {
    co_await platform::WaitSeconds{kCastleDelay};
    ZovObject* owner = Owner();
    ZovRuntimeObjectCreator* creator = home::Creator(GameController());
    if (!owner || !creator) co_return;
    const platform::Vector3 at = owner->node()->localPosition();
    const platform::Ref<ZovSandCastleBucket> self(this);
    creator->CreatePendingZovObject(m_sandCastleTemplatePath, CurrentUnmoveCollider(), {at.x, at.y}, "", true, false,
                                    [self](ZovObject* castle) {
                                        ZovSandCastleBucket* bucket = self.Get();
                                        ZovObject* me = bucket ? bucket->Owner() : nullptr;
                                        if (!me) return;
                                        platform::Node* node = me->node();
                                        if (castle && castle->node()->parent() == node->parent()) {
                                            const int c = castle->node()->GetSiblingIndex();
                                            // Puts the bucket directly after the castle among
                                            // their siblings. Taking the bucket out of an earlier
                                            // place moves the castle down by one: bucket 2 and
                                            // castle 5 give target 5, with the castle at 4. From a
                                            // later place nothing shifts: bucket 7 and castle 5
                                            // give 6.
                                            const int target = node->GetSiblingIndex() < c ? c : c + 1;
                                            if (ZovLayerController* layers = home::Layers(bucket->GameController()))
                                                layers->SetSiblingIndex(me, target);
                                            else
                                                node->SetSiblingIndex(target);
                                        }
                                        // The puff plays even if no castle was made or it has a
                                        // different parent; only the reordering depends on that.
                                        bucket->PlayParticle();
                                    });
}

ZovSandCastleBucketSaveModel ZovSandCastleBucket::SaveState(ObjectData*, bool) {
    return {m_isFilledWithSand ? 1 : 0};
}

void ZovSandCastleBucket::LoadState(const ZovSandCastleBucketSaveModel& model) {
    // Goes through the setter so that the sand sprite is updated along with the flag; any value
    // other than 1 loads as empty.
    SetFillWithSand(model.m_isFilledWithSand == 1);
}
