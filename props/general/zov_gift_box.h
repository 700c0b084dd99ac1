#pragma once
#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_tap.h"

class ZovGameController;

// A wrapped present: a tap opens it, lets out what is inside and throws the box away.
class ZovGiftBox : public ZovComponentActive, public IUserInputTap {
    QLLBY_COMPONENT(ZovGiftBox)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }

    void InsertGift(ZovObject* gift);
    ZovObject* Gift() const { return m_gift.Get(); }

    platform::Ref<platform::Node> m_giftContainer;

private:
    platform::Ref<ZovObject> m_gift;
    platform::Ref<ZovGameController> m_gameController;
};
