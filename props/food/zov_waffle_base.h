#pragma once
#include <string>
#include <vector>

#include "props/food/waffle_topping_data.h"
#include "props/food/zov_sauce_ketchup_receiver.h"

class SfxManager;
class ZovObject;

// The waffle record nests the sauce's own record as text.
struct ZovWaffleBaseSaveModel {
    std::string m_base;
    std::string m_toppingActive;
    void Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_base, m_toppingActive); }
};

// A waffle: it takes a sauce as every sauce receiver does, and shows each listed topping dragged
// onto its place once, eating the topping object.
class ZovWaffleBase : public ZovSauceKetchupReceiver {
    QLLBY_COMPONENT(ZovWaffleBase)

public:
    static constexpr const char* kWafflePlace = "WafflePlaceArea";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;
    void OnItemDragged(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    std::string ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) override;
    void ComponentJsonRead(const std::string& jsonData, IDataSerializer* serializer) override;

    void ShowTopping(ZovObject* topping, const std::string& id);

    std::vector<WaffleToppingData> m_toppingData;

private:
    platform::Ref<SfxManager> m_sfxManager;
};
