/*
 * Keeps a channel number, a frame index and the timer that paces the frames. The channel leads:
 * ChangeChannel starts or stops the other two to suit it, and UpdateComponent then moves them on.
 * Only the channel goes into the save model, so a loaded set begins at its first frame.
 */
#pragma once
#include <optional>
#include <vector>

#include "framework/values/timer.h"
#include "platform/core/system_random.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/engine/input/i_user_input_tap.h"
#include "props/general/tv_data.h"

class SfxManager;

struct ZovTvSaveModel {
    // -1 is off, and a number outside the channel list also loads as off.
    int m_channel = -1;
    void Describe(platform::Fields& f) { f.Field("m_channel", m_channel); }
};

// A television: each tap steps to the next channel and after the last one switches it off; a
// keyboard area beside it only clicks.
class ZovTV : public ZovSavedState<ZovTvSaveModel>, public IUpdateableComponent, public IUserInputTap {
    QLLBY_COMPONENT(ZovTV)

public:
    static constexpr int kChannelSounds = 3;
    static constexpr const char* kKeyboardArea = "TapAreaKeyboard";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }
    bool IsTappable() const { return IsActive(); }

    // Applies the current m_channel, so set that first. The flag governs the tap sound only, not
    // the channel's own.
    void ChangeChannel(bool playSfx);
    int Channel() const { return m_channel; }
    int FrameIndex() const { return m_indexAnimation; }
    // "tv1" to "tv3", repeating over the channels.
    static int ChannelSoundNumber(int channel);

    std::vector<TVData> m_tvData;
    platform::Ref<platform::SpriteRenderer> m_display;
    int m_activeByDefault = -1;

protected:
    ZovTvSaveModel SaveState(ObjectData* ownerData, bool isEditorSave) override;
    void LoadState(const ZovTvSaveModel& model) override;

private:
    // Needs a listed m_channel, as it indexes m_tvData unchecked.
    void ShowFrame();
    void SetScreenShown(bool shown);

    platform::SystemRandom m_rand;
    platform::Ref<SfxManager> m_sfxManager;
    int m_channel = -1;
    int m_indexAnimation = 0;
    // Empty while the set is off or its channel has no frames; UpdateComponent then does nothing.
    std::optional<Timer> m_timer;
};
