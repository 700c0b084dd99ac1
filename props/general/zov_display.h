#pragma once
#include <string>

#include "framework/audio/sfx_data.h"
#include "platform/core/object.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/engine/input/i_user_input_tap.h"

namespace platform {
class SpriteRenderer;
}
class SfxManager;
class ZovTapArea;

// The picture number shown.
struct ZovPDisplaySaveModel {
    int m_imageNum = 0;
    void Describe(platform::Fields& f);
};

// A picture paged through with next and previous buttons, wrapping at both ends.
class ZovDisplay : public ZovSavedState<ZovPDisplaySaveModel>, public IUserInputTap {
    QLLBY_COMPONENT(ZovDisplay)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }

    void AdditionalNum(int n);

    int m_imageNum = 1;
    int m_startImageNum = 1;
    int m_totalImageNum = 1;
    std::string m_filePath;
    platform::Ref<platform::SpriteRenderer> m_display;
    platform::Ref<ZovTapArea> m_nextDesignButton;
    platform::Ref<ZovTapArea> m_prevDesignButton;
    SfxData m_buttonSound{"button"};

protected:
    ZovPDisplaySaveModel SaveState(ObjectData* ownerData, bool isEditorSave) override;
    void LoadState(const ZovPDisplaySaveModel& model) override;

private:
    // Only while active, unless forced by a load; a missing picture keeps the one shown.
    void LoadSprites(bool force = false);

    platform::Ref<SfxManager> m_sfxManager;
};
