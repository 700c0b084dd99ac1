#pragma once
#include <optional>
#include <vector>

#include "framework/values/timer.h"
#include "platform/core/object.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/engine/events/tap_sender_ev.h"
#include "play/engine/input/i_user_input_tap.h"

class SfxManager;

// The saved state of a tappable: the entry played last.
struct ZovTappableSaveModel {
    int m_tapIndex = 0;
    void Describe(platform::Fields& f) { f.Field("m_tapIndex", m_tapIndex); }
};

// Cycles through its tap events, one per tap, and remembers where it is.
class ZovTappable : public ZovSavedState<ZovTappableSaveModel>, public IUserInputTap, public IUpdateableComponent {
    QLLBY_COMPONENT(ZovTappable)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return m_blockBGMovement; }
    bool IsTappable() const { return IsActive() && !m_tapDelayTimer; }

    int CurrentIndex() const { return m_idx; }

    bool m_blockBGMovement = false;
    std::vector<TapSenderEv> m_tapData;
    int m_startIdx = 0;
    bool m_hasNextTapDelay = false;
    float m_delayTapTime = 0;

protected:
    ZovTappableSaveModel SaveState(ObjectData* ownerData, bool isEditorSave) override;
    void LoadState(const ZovTappableSaveModel& model) override;

private:
    // Authored and saved indexes may lie outside the entries; they are brought inside.
    int Clamped(int index) const;

    int m_idx = 0;
    platform::Ref<SfxManager> m_sfxManager;
    std::optional<Timer> m_tapDelayTimer;
};
