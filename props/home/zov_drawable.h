#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/values/vector2_int.h"
#include "platform/core/color.h"
#include "platform/core/object.h"
#include "platform/core/vector2.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_tap.h"
#include "play/physics/colliders/i_place_collider_trigger.h"

class ZovPen;

// A sheet or board drawn on by the pens dragged over it. The picture is kept between visits as
// a canvas file; a tap on a masked board wipes it, with a puff or by throwing the old picture off.
class ZovDrawable : public ZovComponentActive,
                    public IUpdateableComponent,
                    public IPlaceColliderTrigger,
                    public IUserInputTap {
    QLLBY_COMPONENT(ZovDrawable)

public:
    static constexpr float kTexelsPerUnit = 100.0f;
    static constexpr int kDefaultSize = 100;
    static constexpr float kGravity = 9.8f;

    ZovDrawable();
    ~ZovDrawable() override;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    std::string ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) override;
    void ComponentJsonRead(const std::string& jsonData, IDataSerializer* serializer) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}

    void OnSubmitItem(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    void OnRemoveItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnItemDragged(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }

    void GenerateTexture(int width, int height);
    void InitTexture();
    // The pen's move listener: its tip moved by `delta` in the world this frame.
    void DrawProgress(platform::Vector2 delta);
    // Stamps 3 by 3 blocks one texel apart from `from` towards `to`, inside the texture only.
    void DrawLine(Vector2Int from, Vector2Int to, platform::Color col);

    bool HasTexture() const { return m_hasTexture; }
    const std::shared_ptr<platform::Texture>& DrawTexture() const { return m_drawTexture; }
    ZovPen* CurrentPen() const { return m_currentPen.Get(); }
    platform::Node* MaskNode() const { return m_maskTrans.Get(); }
    const std::optional<std::string>& LatestPath() const { return m_latestPath; }
    size_t DiscardsFlying() const { return m_discards.size(); }

    platform::Ref<platform::SpriteRenderer> m_drawableRenderer;
    bool m_animatedClean = false;

private:
    // A thrown-off copy of the picture, falling until it is back at its starting height.
    struct Discard {
        platform::Ref<platform::Node> node;
        bool started = false;
        float v = 0;
        float h = 0;
        float y0 = 0;
    };

    Vector2Int TexelOf(platform::Vector2 world) const;
    void StopListening();
    void DiscardAnimation(platform::Node* toDiscard);
    bool StepDiscard(Discard& d, float dt);

    platform::Ref<ZovPen> m_currentPen;
    int m_moveListener = -1;
    std::shared_ptr<platform::Texture> m_drawTexture;
    platform::Ref<platform::Node> m_maskTrans;
    std::optional<std::string> m_latestPath;
    bool m_hasTexture = false;
    std::vector<Discard> m_discards;
};
