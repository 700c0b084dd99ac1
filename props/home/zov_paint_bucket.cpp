/*
 * Keeps a bucket's colour index and the paint sprite that shows it. Pouring comes in through
 * ChangeColor and a saved game through LoadState; both store the index first and then redraw
 * through ShowColor.
 */
#include "props/home/zov_paint_bucket.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/resources/resources.h"
#include "props/home/home_services.h"

QLLBY_REGISTER_COMPONENT(ZovPaintBucket);

void ZovPaintBucketSaveModel::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_colorIndex); }

void ZovPaintBucket::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_colorIndex, m_colorSprite, m_bucketColorResourcesPathPrefix);
}

void ZovPaintBucket::ShowColor() {
    platform::SpriteRenderer* paint = m_colorSprite.Get();
    if (!paint) return;
    // Sprite files count from one while the index counts from zero, so index 0 loads the name
    // ending in 1.
    const std::string path = "Sprites/" + m_bucketColorResourcesPathPrefix + std::to_string(m_colorIndex + 1);
    if (auto sprite = platform::Resources::Load<platform::Sprite>(path)) paint->SetSprite(sprite);
}

void ZovPaintBucket::ChangeColor(int index) {
    m_colorIndex = index;
    ShowColor();
    home::Puff(GameController(), Owner());
}

void ZovPaintBucket::LoadState(const ZovPaintBucketSaveModel& model) {
    m_colorIndex = model.m_colorIndex;
    // Restoring redraws without the puff that ChangeColor gives.
    ShowColor();
}
