#pragma once
#include "app/packs/asset_bundle_sprite_loader_controller.h"
#include "framework/engine/i_scene_controller.h"
#include "platform/core/behaviour.h"

// The controller of the otherwise empty temporary scene: it keeps the pack sprite loaders going.
class TempGameController : public platform::Behaviour, public ISceneController {
    QLLBY_COMPONENT(TempGameController)

public:
    void Describe(platform::Fields& f) override;
    void InitSceneController(ISceneStarter*) override {}
    void StartSceneController(ISceneStarter*) override {}
    void UpdateSceneController(float dt) override;
    void LateUpdateSceneController(float) override {}
    void DestroySceneController() override;

    platform::Ref<AssetBundleSpriteLoaderController> m_spriteLoaderController;
};
