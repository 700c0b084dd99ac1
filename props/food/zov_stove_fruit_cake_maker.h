#pragma once
#include <string>

#include "platform/core/object.h"
#include "platform/core/vector2.h"
#include "platform/render/sprite_renderer.h"
#include "props/food/zov_food_converter_machine.h"
#include "props/general/doors/zov_door.h"
#include "props/general/zov_tap_light.h"

struct MaterialData;

struct ZovStoveFruitCakeMakerSaveModel {
    std::string m_baseSaveModel;
    int m_hasSugar = 0;
    int m_hasFlour = 0;
    std::string m_cakePath;
    std::string m_templatePath;
    void Describe(platform::Fields& f) {
        QLLBY_FIELDS(f, m_baseSaveModel, m_hasSugar, m_hasFlour, m_cakePath, m_templatePath);
    }
};

// A stove that bakes a cake from sugar, flour and a fruit: the fruit decides the cake and shows in
// the preview window, three lights show what is in, and the oven door shuts and the fire burns
// while it bakes.
class ZovStoveFruitCakeMaker : public ZovFoodConverterMachine {
    QLLBY_COMPONENT(ZovStoveFruitCakeMaker)

public:
    static constexpr const char* m_tweenSugar = "tw_sugar";
    static constexpr const char* m_tweenFlour = "tw_flour";
    static constexpr const char* m_tweenFruit = "tw_fruit";
    static constexpr const char* m_tweenActive = "_active";
    static constexpr const char* m_tweenInactive = "_inactive";
    static constexpr int kSugar = 0;
    static constexpr int kFlour = 1;

    void Describe(platform::Fields& f) override;
    std::string ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) override;
    void ComponentJsonRead(const std::string& jsonData, IDataSerializer* serializer) override;

    bool IsValidStickingObj(ZovObject* obj) override;
    void OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void InitialFoodCheck() override;
    bool ValidationCheck() const override;
    void BeforeProcessCheck() override;
    void SpawnItem(bool hasParticle) override;

    bool HasSugar() const { return m_hasSugar; }
    bool HasFlour() const { return m_hasFlour; }
    const std::string& CakePath() const { return m_cakePath; }
    bool Baking() const { return m_baking; }

    platform::Vector2 m_previewSize{0.75f, 0.75f};
    platform::Ref<ZovDoor> m_door;
    // A fireplace; the stove only toggles it.
    platform::Ref<ZovTapLight> m_fireplace;
    platform::Ref<platform::SpriteRenderer> m_fruitPreview;

private:
    void AfterSpawn(bool animateDoor);
    void LightCheck();
    void ChangeFruitPreview(const MaterialData& entry);
    void PreviewCheck();

    bool m_hasSugar = false;
    bool m_hasFlour = false;
    std::string m_cakePath;
    std::string m_templatePath;
    // From the door closing to the cake: nothing more goes in.
    bool m_baking = false;
};
