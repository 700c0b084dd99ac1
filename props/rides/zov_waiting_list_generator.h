/*
 * Holds the dispenser's state: the queue of tickets still inside, at most one running slide, and
 * the id of the ticket in that slide. The queue is rebuilt from the scene at init and the id alone
 * is saved, so the position of an interrupted ticket comes from m_targetPos after a load.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/vector2.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/engine/input/i_user_input_tap.h"
#include "tween/easing/interpolation_vec2.h"

namespace platform {
class Node;
}
class SfxManager;
class ZovObject;
class ZovWaitingListText;

struct ZovWaitingListGeneratorSaveModel {
    std::string m_animating;
    void Describe(platform::Fields& f) { f.Field("m_animating", m_animating); }
};

// A waiting-number dispenser: each tap slides the next hidden ticket out of the machine and
// shows its number.
class ZovWaitingListGenerator : public ZovSavedState<ZovWaitingListGeneratorSaveModel>,
                                public IUserInputTap,
                                public IUpdateableComponent {
    QLLBY_COMPONENT(ZovWaitingListGenerator)

public:
    static constexpr float kSlideTime = 1.0f;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }
    bool IsTappable() const { return IsActive(); }
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}

    // Drops when a slide begins, not when it ends.
    size_t TicketsLeft() const { return m_tickets.size(); }
    const std::string& Dispensing() const { return m_isAnimating; }

    platform::Ref<platform::Node> m_ticketPlace;
    platform::Vector2 m_basePos;
    // Local x and y, like m_basePos; tickets keep their own z.
    platform::Vector2 m_targetPos;
    platform::Ref<ZovWaitingListText> m_text;

protected:
    ZovWaitingListGeneratorSaveModel SaveState(ObjectData* ownerData, bool isEditorSave) override;
    void LoadState(const ZovWaitingListGeneratorSaveModel& model) override;

private:
    void EndSlide(ZovObject* ticket);

    platform::Ref<SfxManager> m_sfxManager;
    // The front is dispensed next. Entries are Refs and can come back null.
    std::vector<platform::Ref<ZovObject>> m_tickets;
    // Set only while a ticket slides.
    std::unique_ptr<InterpolationVec2> m_mover;
    // Doubles as the busy flag: non-empty refuses taps.
    std::string m_isAnimating;
};
