/*
 * Declares rubbish that flies to a collector and then waits there to be thrown away. The movement
 * exists only around the flight, while the trashing mark stays set after it, so the two states are
 * asked for separately through IsFlying and IsTrashing.
 */
#pragma once
#include <memory>

#include "platform/core/object.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_saved_state.h"
#include "props/general/i_rubbish.h"

class BazierMovement;
class SfxManager;
class ZovDraggable;

struct ZovRubbishSaveModel {
    // Anything but 0 makes a load throw the object away.
    int m_isTrashing = 0;
    void Describe(platform::Fields& f);
};

// Rubbish that a garbage truck or a bin collects: it hops onto the truck's bed and stays there,
// marked, until the truck throws it away; marked rubbish found at a load is thrown away at once.
class ZovRubbish : public ZovSavedState<ZovRubbishSaveModel>, public IUpdateableComponent, public IRubbish {
    QLLBY_COMPONENT(ZovRubbish)

public:
    static constexpr float kFlightTime = 0.4f;
    // Added to the higher end of the flight to place the curve's control point. The rubbish itself
    // passes below that point, since a Bezier curve only bends towards its control point.
    static constexpr float kFlightHeight = 5.0f;

    ZovRubbish();
    // Must stay out of line, as BazierMovement is an incomplete type here.
    ~ZovRubbish() override;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void AfterInitComponent() override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}

    void OnTrashedRubbish(platform::Vector2 targetPos) override;
    void DisableDrag() override;
    bool IsDragging() const override;
    bool IsTrashed() const override;
    ZovMoveColliderPart* MoveColliderPart() const override { return m_moveColliderPart.Get(); }
    ZovObject* ParentObject() const override;
    ZovObject* RubbishObject() const override { return Owner(); }
    bool IsTrashing() const { return m_isTrashing; }
    // Still true for one update after landing, until UpdateComponent drops the finished movement.
    bool IsFlying() const { return static_cast<bool>(m_bazierMovement); }

protected:
    ZovRubbishSaveModel SaveState(ObjectData* ownerData, bool isEditorSave) override;
    void LoadState(const ZovRubbishSaveModel& model) override;

private:
    bool m_isTrashing = false;
    std::unique_ptr<BazierMovement> m_bazierMovement;
    platform::Ref<ZovMoveColliderPart> m_moveColliderPart;
    platform::Ref<ZovDraggable> m_draggable;
    platform::Ref<SfxManager> m_sfxManager;
};
