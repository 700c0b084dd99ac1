/*
 * Tracks the pen's tip, reports its movement to listeners, and keeps the ink colour with its
 * indicator and sounds. UpdateComponent compares the tip with m_lastPosition and passes on the
 * difference. Colour arrives through ChangeColor or a saved string, and both set HasColor before
 * refreshing the indicator, since CanDraw depends on it.
 */
#include "props/home/zov_pen.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "framework/engine/ruvo_engine.h"
#include "framework/engine/i_scene_starter.h"
#include "platform/core/log.h"
#include "platform/core/text_format.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(ZovPen);

void ZovPen::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_pointingPosition, m_color, m_changeableColor, m_colorIndicator);
}

void ZovPen::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    // Starting from the real tip position keeps the first update from reporting a jump from (0,
    // 0).
    m_lastPosition = TipPosition();
    ChangeColorIndicator(false);
}

platform::Vector2 ZovPen::TipPosition() const {
    const platform::Node* tip = m_pointingPosition.Get();
    // Without a tip node the last position is returned, so the movement comes out as zero and no
    // listener is told.
    if (!tip) return m_lastPosition;
    const platform::Vector3 p = tip->position();
    return {p.x, p.y};
}

void ZovPen::UpdateComponent(float) {
    const platform::Vector2 at = TipPosition();
    if (at != m_lastPosition && !m_onMove.empty()) {
        // A tip going from (1, 2) to (1.5, 2) gives (0.5, 0).
        const platform::Vector2 delta = at - m_lastPosition;
        // A listener may remove itself while told.
        const auto listeners = m_onMove;
        for (const auto& [id, listener] : listeners) listener(delta);
    }
    // Stored even with no listeners, so one added later does not receive the distance covered
    // before it joined.
    m_lastPosition = at;
}

int ZovPen::AddMoveListener(MoveListener listener) {
    m_onMove.emplace_back(m_nextListener, std::move(listener));
    // Ids count up from 0 and are not handed out again after a removal, so an old id cannot remove
    // a newer listener.
    return m_nextListener++;
}

void ZovPen::RemoveMoveListener(int id) {
    std::erase_if(m_onMove, [id](const auto& entry) { return entry.first == id; });
}

void ZovPen::OnStartDraw(const std::string& drawableName) {
    SfxManager* sfx = m_sfxManager.Get();
    if (!sfx) return;
    // A case-sensitive search anywhere in the name: "blue_chalk" plays the chalk clip, "Chalk" the
    // paper one.
    const char* clip = drawableName.find("chalk") != std::string::npos ? "chalk" : "pen_paper";
    sfx->PlaySound(clip, nullptr, 1, 0, false, kDrawSfxInterval);
}

void ZovPen::OnEndDrag() {
    SfxManager* sfx = m_sfxManager.Get();
    if (!sfx) return;
    // The pen does not remember which clip it started, so it stops both.
    sfx->StopAudioByName("pen_paper");
    sfx->StopAudioByName("chalk");
}

std::string ZovPen::ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) {
    ZovComponentActive::ComponentSave(serializer, ownerData, isEditorSave);
    if (!m_changeableColor || !HasColor) return "";
    std::string text = "#";  // appended: GCC 12 at -O3 warns falsely on "#" + text
    text += platform::TextFormat::ToHtmlStringRGBA(m_color);
    return text;
}

void ZovPen::ComponentJsonRead(const std::string& jsonData, IDataSerializer* serializer) {
    ZovComponentActive::ComponentJsonRead(jsonData, serializer);
    if (!m_changeableColor || jsonData.empty()) return;
    platform::Color color;
    if (!platform::TextFormat::TryParseHtmlColor(jsonData, color)) {
        // Unreadable text leaves the present colour and HasColor untouched.
        platform::Log::Warning("No color");
        return;
    }
    m_color = color;
    HasColor = true;
    // Restoring a saved colour refreshes the indicator silently; ChangeColor passes true for the
    // dip sound.
    ChangeColorIndicator(false);
}

void ZovPen::ChangeColor(const platform::Color& newColor) {
    if (!m_changeableColor) return;
    m_color = newColor;
    HasColor = true;
    ChangeColorIndicator(true);
}

void ZovPen::ChangeColorIndicator(bool playSfx) {
    if (playSfx && !m_colorIndicator.empty())
        if (SfxManager* sfx = m_sfxManager.Get())
            sfx->PlaySound("fish_to_water", nullptr, 1, 0, false, kIndicatorSfxInterval);
    // A pen of fixed colour shows its indicators from the start; a changeable one hides them until
    // HasColor is set.
    const bool shown = CanDraw();
    for (const auto& ref : m_colorIndicator) {
        platform::SpriteRenderer* indicator = ref.Get();
        if (!indicator) continue;
        indicator->SetEnabled(shown);
        indicator->SetColor(m_color);
    }
}
