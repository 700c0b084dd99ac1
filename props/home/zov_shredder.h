#pragma once
#include <memory>
#include <string>

#include "platform/core/object.h"
#include "play/engine/components/zov_component_base.h"

class CAutoTweenShake;
class SfxManager;
class ZovGameController;
class ZovObject;
class ZovSurfacePart;

// A paper shredder: it shakes while a sheet slides into its mouth and drops shredded paper on
// the surface below.
class ZovShredder : public ZovComponentBase {
    QLLBY_COMPONENT(ZovShredder)

public:
    static constexpr float kShakeOffset = 0.05f;
    static constexpr float kShakeSpeed = 0.1f;

    ZovShredder();
    ~ZovShredder() override;
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;

    void StartShake();
    void StopShake();
    void TrashPaper(ZovObject* paper);
    ZovGameController* Game() const { return m_gameController.Get(); }

    platform::Ref<platform::Node> m_container;
    // Below "Templates/Objects/".
    std::string m_shredderedPapper;
    platform::Ref<ZovSurfacePart> m_surfacePart;

private:
    std::unique_ptr<CAutoTweenShake> m_tweenShake;
    platform::Ref<ZovGameController> m_gameController;
    platform::Ref<SfxManager> m_sfxManager;
};
