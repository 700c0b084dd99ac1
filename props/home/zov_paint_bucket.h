/*
 * Holds a zero-based colour index that the paint machine writes through ChangeColor, the roller
 * reads through ColorIndex, and the save model carries between sessions.
 */
#pragma once
#include <string>

#include "platform/core/object.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/components/zov_saved_state.h"

struct ZovPaintBucketSaveModel {
    int m_colorIndex = 0;
    void Describe(platform::Fields& f);
};

// A paint bucket, filled by the paint machine; a roller dipped into it takes its colour.
class ZovPaintBucket : public ZovSavedState<ZovPaintBucketSaveModel> {
    QLLBY_COMPONENT(ZovPaintBucket)

public:
    // ZovPaintRoller::OnDragged compares the whole part name with this, so a name with anything
    // added to it does not count as a bucket.
    static constexpr const char* kPlace = "PaintBucketColliderPart";

    void Describe(platform::Fields& f) override;
    void ChangeColor(int index);
    int ColorIndex() const { return m_colorIndex; }

    int m_colorIndex = 0;
    platform::Ref<platform::SpriteRenderer> m_colorSprite;
    std::string m_bucketColorResourcesPathPrefix;

protected:
    ZovPaintBucketSaveModel SaveState(ObjectData*, bool) override { return {m_colorIndex}; }
    void LoadState(const ZovPaintBucketSaveModel& model) override;

private:
    void ShowColor();
};
