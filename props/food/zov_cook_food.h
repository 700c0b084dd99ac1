#pragma once
#include <memory>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/object.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_saved_state.h"
#include "props/food/cooked_result.h"
#include "props/food/i_cookable.h"
#include "tween/easing/interpolation_color.h"

class SfxManager;
class ZovUnmoveColliderPart;

// The food's current colour as four bytes red, green, blue, alpha.
struct ZovCookFoodSaveModel {
    std::vector<int> m_cookedColor;
    void Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_cookedColor); }
};

// Food that a cooker cooks: replaced by its result for that kind of cooker, else browned.
class ZovCookFood : public ZovSavedState<ZovCookFoodSaveModel>, public IUpdateableComponent, public ICookable {
    QLLBY_COMPONENT(ZovCookFood)

public:
    static constexpr float kColorChangeTime = 0.3f;
    static constexpr float kCookSfxInterval = 0.1f;
    static constexpr const char* kCookSfx = "cooking_food";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}
    void Cook(CookerType type, ZovCooker* cooker) override;

    bool IsBrowning() const { return m_colorChanger != nullptr; }
    bool IsResultPending() const { return m_resultPending; }

    std::vector<platform::Ref<platform::SpriteRenderer>> m_foodSprites;
    platform::Color m_cookedColor{166.0f / 255.0f, 95.0f / 255.0f, 0.0f, 1.0f};
    std::vector<CookedResult> m_results;

protected:
    ZovCookFoodSaveModel SaveState(ObjectData* ownerData, bool isEditorSave) override;
    void LoadState(const ZovCookFoodSaveModel& model) override;

private:
    void CookBrown();
    void CloneResult(const std::string& path, ZovUnmoveColliderPart* spawnPlace, bool surfaceSpawn);
    platform::SpriteRenderer* FirstSprite() const;
    void SetColor(const platform::Color& color);

    platform::Ref<ZovGameController> m_gameController;
    platform::Ref<SfxManager> m_sfxManager;
    std::unique_ptr<InterpolationColor> m_colorChanger;
    // A result asked for and not built yet: a second cook before then would make a second one.
    bool m_resultPending = false;
};
