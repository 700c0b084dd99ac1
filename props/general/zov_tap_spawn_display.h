#pragma once
#include <string>

#include "framework/audio/sfx_data.h"
#include "platform/core/object.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/engine/input/i_user_input_tap.h"

class SfxManager;
class ZovDisplay;
class ZovTapArea;
class ZovUnmoveColliderPart;

// The objects a tap-spawn display can still make.
struct ZovTapSpawnDisplaySaveModel {
    int m_limit = 0;
    void Describe(platform::Fields& f);
};

// A button beside a picture display: each tap makes the object the picture shows ("A" for
// picture 1 up to "Z" for 26), until the limit runs out.
class ZovTapSpawnDisplay : public ZovSavedState<ZovTapSpawnDisplaySaveModel>, public IUserInputTap {
    QLLBY_COMPONENT(ZovTapSpawnDisplay)

public:
    static constexpr const char* m_tapTween = "tw_blink";
    static constexpr const char* m_cannotTapTween = "tw_block";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }
    bool IsTappable() const;

    platform::Ref<ZovDisplay> m_display;
    std::string m_templatePath;
    platform::Ref<ZovTapArea> m_tapSpawn;
    platform::Ref<ZovUnmoveColliderPart> m_spawnPlace;
    int m_spawnLimit = 0;
    SfxData m_canSpawnSfx{"button"};
    SfxData m_cannotSpawnSfx{"block"};

protected:
    ZovTapSpawnDisplaySaveModel SaveState(ObjectData* ownerData, bool isEditorSave) override;
    void LoadState(const ZovTapSpawnDisplaySaveModel& model) override;

private:
    void Spawn(int n);

    platform::Ref<ZovGameController> m_gameController;
    platform::Ref<SfxManager> m_sfxManager;
};
