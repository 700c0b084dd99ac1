/*
 * Turns a click or drag on a picture into a colour for the character. The begin, drag and click
 * handlers lead to MoveMarker, which places the marker, samples the texture under it with
 * ReadColor and passes any colour found to Apply. InitComponent has to run first, because it
 * caches the texture, the rectangle and the marker that these steps share.
 */
#include "characters/custom/character_ui_color_selection.h"

#include <algorithm>
#include <cmath>

#include "characters/looks/character_component.h"
#include "characters/looks/character_skin_controller.h"
#include "platform/core/log.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/rect_transform_utility.h"

using platform::Color32;
using platform::PointerEventData;
using platform::Vector2;

QLLBY_REGISTER_COMPONENT(CharacterUIColorSelection);

void CharacterUIColorSelection::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_isChangeSkin, m_componentsToChange, m_skinToChange);
}

void CharacterUIColorSelection::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    platform::Node* n = node();
    m_rawImage = n ? n->GetComponent<platform::RawImage>() : nullptr;
    m_texture = m_rawImage ? m_rawImage->texture() : nullptr;
    // An unreadable texture is dropped here, so the one null test in ReadColor covers a missing
    // and an unreadable picture alike. The marker still moves, but no colour is applied.
    if (m_texture && !m_texture->isReadable()) m_texture.reset();
    if (!m_texture)
        platform::Log::Warning("CharacterUIColorSelection: ", n ? n->name() : std::string("?"),
                               " has no readable picture; it reads no colours");
    // The rectangle is taken once; the clamp in MoveMarker and the pixel mapping in ReadColor both
    // work from this copy.
    if (const platform::RectTransform* rt = n ? n->GetComponent<platform::RectTransform>() : nullptr) m_rect = rt->rect();
    // The first child serves as the marker. Without one MoveMarker returns early and no colour is
    // picked.
    platform::Node* marker = n && n->childCount() > 0 ? n->GetChild(0) : nullptr;
    m_pointer = marker ? marker->GetComponent<platform::RectTransform>() : nullptr;
}

void CharacterUIColorSelection::OnBeginDrag(PointerEventData& eventData) {
    if (!IsActive()) return;
    MoveMarker(eventData.position, eventData.pressEventCamera());
    // OnDrag tests only this flag, so a drag that began while the component was inactive is
    // ignored to its end.
    m_isDrag = true;
}

void CharacterUIColorSelection::OnDrag(PointerEventData& eventData) {
    if (m_isDrag) MoveMarker(eventData.position, eventData.pressEventCamera());
}

void CharacterUIColorSelection::OnEndDrag(PointerEventData&) { m_isDrag = false; }

void CharacterUIColorSelection::OnPointerClick(PointerEventData& eventData) {
    if (IsActive()) MoveMarker(eventData.position, eventData.pressEventCamera());
}

void CharacterUIColorSelection::MoveMarker(Vector2 screenPos, const platform::Camera* cam) {
    platform::RectTransform* marker = m_pointer.Get();
    const platform::RectTransform* picture = node() ? node()->GetComponent<platform::RectTransform>() : nullptr;
    if (!marker || !picture) return;
    marker->node()->SetActive(true);
    Vector2 local{0, 0};
    platform::RectTransformUtility::ScreenPointToLocalPointInRectangle(picture, screenPos, cam, local);
    // The limits are symmetric about zero: a width of 200 allows -100 to 100. With a centred
    // pivot, a point dragged past the edge lands exactly on the border, where ReadColor gives
    // nothing, so the last colour stays.
    local.x = std::clamp(local.x, -m_rect.width / 2, m_rect.width / 2);
    local.y = std::clamp(local.y, -m_rect.height / 2, m_rect.height / 2);
    marker->SetAnchoredPosition(local);
    if (auto c = ReadColor(marker->anchoredPosition())) Apply(*c);
}

// The clamp comes before the cast because converting an out-of-range float to uint8_t is
// undefined. For example, 0.5 becomes 127.5 and then 128.
uint8_t CharacterUIColorSelection::ChannelToByte(float v) {
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<uint8_t>(std::nearbyint(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

std::optional<Color32> CharacterUIColorSelection::ReadColor(Vector2 local) {
    if (!m_texture || m_rect.width <= 0 || m_rect.height <= 0) return std::nullopt;
    // The negated form also rejects a NaN coordinate, since every comparison with NaN is false.
    if (!(local.x > m_rect.x && local.x < m_rect.x + m_rect.width)) return std::nullopt;
    if (!(local.y > m_rect.y && local.y < m_rect.y + m_rect.height)) return std::nullopt;
    const int w = m_texture->width();
    const int h = m_texture->height();
    // With x at -100, a width of 200 and a texture 512 wide, local 0 maps to pixel 256. The clamp
    // guards against float rounding that reaches w.
    m_px = std::clamp(static_cast<int>((local.x - m_rect.x) * static_cast<float>(w) / m_rect.width), 0, w - 1);
    m_py = std::clamp(static_cast<int>((local.y - m_rect.y) * static_cast<float>(h) / m_rect.height), 0, h - 1);
    const platform::Color c = m_texture->GetPixel(m_px, m_py);
    return Color32{ChannelToByte(c.r), ChannelToByte(c.g), ChannelToByte(c.b), ChannelToByte(c.a)};
}

void CharacterUIColorSelection::Apply(const platform::Color& color) {
    // Skin mode excludes the parts list, even when no skin controller is set.
    if (m_isChangeSkin) {
        if (CharacterSkinController* skin = m_skinToChange.Get()) skin->SetSkinColor(color);
        return;
    }
    // Parts hidden in the hierarchy keep their colour.
    for (auto& r : m_componentsToChange)
        if (CharacterComponent* part = r.Get(); part && part->node() && part->node()->activeInHierarchy())
            part->ChangeColor(color);
}
