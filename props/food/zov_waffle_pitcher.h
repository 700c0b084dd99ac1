#pragma once
#include <string>

#include "platform/core/object.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"

namespace platform {
class Node;
}
class SfxManager;
class ZovObject;
class ZovUnmoveColliderPart;

// The batter pitcher: its stream shows while it pours into the iron, and it makes the waffle
// that the iron's pour leaves waiting inside.
class ZovWafflePitcher : public ZovComponentActive, public IUpdateableComponent {
    QLLBY_COMPONENT(ZovWafflePitcher)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override { SetPour(false); }
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}

    void SetPour(bool on);
    // The waffle made in `place` at its origin, or null.
    ZovObject* RecievePool(ZovUnmoveColliderPart* place);

    platform::Ref<platform::Node> m_pourSign;
    std::string m_path;

private:
    platform::Ref<SfxManager> m_sfxManager;
};
