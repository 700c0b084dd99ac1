#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/rect.h"
#include "platform/render/texture.h"
#include "platform/ui/i_begin_drag_handler.h"
#include "platform/ui/i_drag_handler.h"
#include "platform/ui/i_end_drag_handler.h"
#include "platform/ui/i_pointer_click_handler.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "play/engine/components/zov_component_active.h"

class CharacterComponent;
class CharacterSkinController;

// A colour wheel: the finger moves a marker over a picture and the colour under the marker tints
// the skin or the listed parts of the character being dressed.
class CharacterUIColorSelection : public ZovComponentActive,
                                  public platform::IBeginDragHandler,
                                  public platform::IDragHandler,
                                  public platform::IEndDragHandler,
                                  public platform::IPointerClickHandler {
    QLLBY_COMPONENT(CharacterUIColorSelection)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;

    void OnBeginDrag(platform::PointerEventData& eventData) override;
    void OnDrag(platform::PointerEventData& eventData) override;
    void OnEndDrag(platform::PointerEventData& eventData) override;
    void OnPointerClick(platform::PointerEventData& eventData) override;

    // The marker goes to the screen point, kept on the picture, and the colour under it is used.
    void MoveMarker(platform::Vector2 screenPos, const platform::Camera* cam);
    // The colour at a point of the picture's rectangle; nothing on or outside its border or
    // without a readable picture.
    std::optional<platform::Color32> ReadColor(platform::Vector2 local);
    // 0..1 to a byte, to nearest with halves to even.
    static uint8_t ChannelToByte(float v);

    bool m_isChangeSkin = false;
    std::vector<platform::Ref<CharacterComponent>> m_componentsToChange;
    platform::Ref<CharacterSkinController> m_skinToChange;

    int LastPixelX() const { return m_px; }
    int LastPixelY() const { return m_py; }

private:
    void Apply(const platform::Color& color);

    platform::Ref<platform::RawImage> m_rawImage;
    std::shared_ptr<platform::Texture> m_texture;
    platform::Rect m_rect;
    platform::Ref<platform::RectTransform> m_pointer;
    bool m_isDrag = false;
    int m_px = 0;
    int m_py = 0;
};
