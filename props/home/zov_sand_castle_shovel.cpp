/*
 * Moves sand by contact: dragging the empty shovel onto a sand place fills it and trashes the
 * pile, and dragging it full onto a bucket's collider passes the load on. Both cases go through
 * SetFillWithSand, which keeps the flag and the visible sand in step.
 */
#include "props/home/zov_sand_castle_shovel.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "props/home/home_services.h"
#include "props/home/zov_sand_castle_bucket.h"

QLLBY_REGISTER_COMPONENT(ZovSandCastleShovel);

void ZovSandCastleShovelSaveModel::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_isFilledWithSand); }

void ZovSandCastleShovel::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_sandOnShovel);
}

void ZovSandCastleShovel::SetFillWithSand(bool filled) {
    m_isFilledWithSand = filled;
    home::SetAlpha(m_sandOnShovel.Get(), filled ? 1.0f : 0.0f);
}

void ZovSandCastleShovel::PlayParticle() { home::Puff(GameController(), Owner()); }

void ZovSandCastleShovel::OnDragged(IPlaceColliderTrigger*, const ColliderTriggerData& colliderData) {
    ZovUnmoveColliderPart* place = colliderData.collidedPart2.Get();
    const std::string name = home::PartName(place);
    // The two place names exclude each other, so one call cannot both scoop and tip.
    if (home::StartsWithNoCase(name, "SandPlace") && !m_isFilledWithSand) {
        SetFillWithSand(true);
        home::Trash(GameController(), home::OwnerOf(place));
        PlayParticle();
    }
    if (home::StartsWithNoCase(name, "SandBucketCollider") && m_isFilledWithSand) {
        auto* bucket = home::ComponentOf<ZovSandCastleBucket>(home::OwnerOf(place));
        // A full bucket refuses the load, and the shovel keeps its sand.
        if (!bucket || bucket->FillWithSand()) return;
        SetFillWithSand(false);
        bucket->SetFillWithSand(true);
        PlayParticle();
    }
}
