/*
 * Declares a draggable inflator that works on one flat tyre at a time. Drag, place, stick and
 * per-frame calls reach it through separate interfaces, and the ones it does not need are empty
 * overrides. The tyre in hand, the pumping flag and the stroke count are private state that other
 * code reads through the const getters. The start of a drag clears the tyre, so whatever runs
 * after a pick-up must cope with having none.
 */
#pragma once
#include <string>

#include "platform/core/object.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_end_drag_listener.h"
#include "play/engine/input/i_start_drag_listener.h"
#include "play/physics/colliders/i_move_collider_checker.h"
#include "play/physics/colliders/i_move_collider_trigger.h"
#include "play/physics/colliders/i_sticked_done_listener.h"
#include "props/home/i_cleaning_tool.h"

class SfxManager;
class ZovDraggable;
class ZovFlatTire;

// A tyre inflator: stuck onto a flat tyre it pumps it up stroke by stroke, held in place until
// the tyre is done. It sticks onto nothing else.
class ZovTireInflatorClean : public ZovComponentActive,
                             public ICleaningTool,
                             public IMoveColliderTrigger,
                             public IStartDragListener,
                             public IEndDragListener,
                             public IMoveColliderChecker,
                             public IUpdateableComponent,
                             public IStickedDoneListener {
    QLLBY_COMPONENT(ZovTireInflatorClean)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;
    void UpdateComponent(float dt) override;
    // The late pass is left empty, so any per-frame work belongs in UpdateComponent.
    void LateUpdateComponent(float) override {}

    void OnSticked(ZovPlaceColliderPart* placeColliderPart) override;
    void StartPumping();
    void OnDonePumping();
    bool IsValidToCollide(ZovPlaceColliderPart* placeColliderPart) override;
    // Lifting the tool breaks the link to the tyre but leaves the pumping flag and the stroke
    // count as they were; CurrentFlatTire() then gives null until a tyre is set again.
    void OnStartDrag() override { m_currentFlatTire = nullptr; }
    void OnEndDrag() override {}
    void OnDragged(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}
    void OnExitPlace(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}
    void OnPlaceSubmit(IPlaceColliderTrigger*, const ColliderTriggerData&) override {}
    void SetParticleActive(bool, bool) override {}

    bool IsPumping() const { return m_isPumping; }
    int StrokesLeft() const { return m_currentPumpingTime; }
    // Null before the first tyre is set and after each drag start, so callers must check it.
    ZovFlatTire* CurrentFlatTire() const { return m_currentFlatTire.Get(); }

    int m_pumpingTimes = 1;
    std::string m_pumpTween = "tw_pump";
    std::string m_reset = "tw_reset";

private:
    void SetDraggable(bool statement);

    platform::Ref<ZovDraggable> m_draggable;
    platform::Ref<SfxManager> m_sfxManager;
    platform::Ref<ZovFlatTire> m_currentFlatTire;
    bool m_isBusy = false;
    bool m_isPumping = false;
    // Holds 0 until pumping sets it, so StrokesLeft() reads 0 on a fresh tool.
    int m_currentPumpingTime = 0;
};
