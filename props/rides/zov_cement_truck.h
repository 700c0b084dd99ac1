#pragma once
#include <vector>

#include "platform/core/node.h"
#include "platform/core/object.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_tap.h"

class SfxManager;
class ZovCement;
class ZovSurfacePart;
class ZovTapArea;

// A cement mixer truck: each tap mixes and pours one lump of its pool onto the ground beside it,
// until the pool is empty.
class ZovCementTruck : public ZovComponentActive, public IUserInputTap {
    QLLBY_COMPONENT(ZovCementTruck)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }

    bool IsBusy() const { return m_isBusy; }
    size_t LumpsLeft() const { return m_cementsObjects.size(); }

    platform::Ref<ZovTapArea> m_tapArea;
    platform::Ref<platform::SpriteRenderer> m_image;
    platform::Ref<platform::Node> m_pool;
    platform::Ref<ZovSurfacePart> m_spawnPlace;

private:
    void Pour();
    void PlaceLump();

    std::vector<platform::Ref<ZovCement>> m_cementsObjects;
    bool m_isBusy = false;
    platform::Ref<SfxManager> m_sfxManager;
};
