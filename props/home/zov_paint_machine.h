/*
 * Joins tap input, place events and saved state in one component. Taps change the colour index or
 * pour it, place events set or clear the bucket, and UpdateComponent drives the slide and the
 * light tweens. Just the colour index is saved; the bucket is found again among the child nodes on
 * load.
 */
#pragma once
#include <memory>

#include "framework/audio/sfx_data.h"
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/engine/input/i_user_input_tap.h"
#include "play/physics/colliders/i_place_collider_trigger.h"
#include "tween/chain/c_tween_chainer.h"
#include "tween/easing/interpolation_float.h"

class SfxManager;
class ZovPaintBucket;
class ZovTapArea;

struct ZovPaintMachineSaveModel {
    int m_colorIndex = 0;
    void Describe(platform::Fields& f);
};

// A paint machine: next and previous slide its strip of swatches to a colour, and pour fills the
// bucket standing in it, whose presence its light shows.
class ZovPaintMachine : public ZovSavedState<ZovPaintMachineSaveModel>,
                        public IUpdateableComponent,
                        public IPlaceColliderTrigger,
                        public IUserInputTap {
    QLLBY_COMPONENT(ZovPaintMachine)

public:
    // In the same unit as the dt given to UpdateComponent.
    static constexpr float kSlideTime = 0.1f;

    ZovPaintMachine();
    ~ZovPaintMachine() override;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}

    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }
    void NextColor();
    void PrevColor();
    void PourColor();
    void SelectColor(int colorIndex);
    void SetBucket(ZovPaintBucket* bucket);

    void OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    // Removing and dragging both clear the bucket, so PourColor does nothing until a bucket is set
    // again.
    void OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData&) override { SetBucket(nullptr); }
    void OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData&) override { SetBucket(nullptr); }

    int ColorIndex() const { return m_colorIndex; }
    // Stays 0 until InitComponent has counted the strip's children.
    int TotalColor() const { return m_totalColor; }
    ZovPaintBucket* Bucket() const { return m_bucket.Get(); }
    CTweenChainer* Tweener() const { return m_tweener.get(); }

    platform::Ref<ZovTapArea> m_nextColorButton;
    platform::Ref<ZovTapArea> m_prevColorButton;
    platform::Ref<ZovTapArea> m_pourColorButton;
    platform::Ref<platform::Node> m_colorGroup;
    SfxData m_buttonSfx{"button"};
    SfxData m_pourPaintSfx{"stick_light"};

protected:
    ZovPaintMachineSaveModel SaveState(ObjectData*, bool) override { return {m_colorIndex}; }
    void LoadState(const ZovPaintMachineSaveModel& model) override;

private:
    float SwatchX(int index) const;
    void SetStripX(float x);
    void PlaySfx(const SfxData& sfx);

    platform::Ref<ZovPaintBucket> m_bucket;
    // Set while the strip is sliding and null otherwise; SelectColor replaces it to change the
    // target.
    std::unique_ptr<InterpolationFloat> m_interFloat;
    platform::Ref<SfxManager> m_sfxManager;
    std::unique_ptr<CTweenChainer> m_tweener;
    // The strip's x at rest; a colour is shown by placing the strip at this value minus the
    // swatch's x.
    float m_colorGroupStartXPos = 0;
    // Counted once in InitComponent, so swatches added to the strip later are not reachable.
    int m_totalColor = 0;
    // SelectColor and LoadState both keep this between 0 and m_totalColor - 1; LoadState sets 0
    // when there are no swatches.
    int m_colorIndex = 0;
};
