/*
 * Turns a group of sprites on and off by changing their alpha. A tap fades them and plays a sound
 * when switching on, while init and loading set them at once and silently. These paths all meet in
 * SetOn, which updates m_isOn and either sets the alpha directly or creates a fade for
 * UpdateComponent to run. Saving writes m_isOn as 1 or 0.
 */
#include "props/general/zov_tap_light.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "framework/ext/value/unicode_text.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/data/json_record.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/engine/objects/zov_object.h"

QLLBY_REGISTER_COMPONENT(ZovTapLight);

void ZovTapLight::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_sprites, m_defaultOn);
}

void ZovTapLight::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    // Gives the light a defined state from the start; a saved record read later replaces it.
    SetOn(m_defaultOn, false, false);
}

void ZovTapLight::SetAlpha(float alpha) {
    for (const auto& s : m_sprites)
        if (platform::SpriteRenderer* renderer = s.Get()) {
            // The colour is read back first so that only its alpha changes.
            platform::Color c = renderer->color();
            c.a = alpha;
            renderer->SetColor(c);
        }
}

void ZovTapLight::SetOn(bool isOn, bool withAnimation, bool playSfx) {
    m_isOn = isOn;
    // Switching off makes no sound, even when playSfx is true.
    if (isOn && playSfx)
        if (SfxManager* sfx = m_sfxManager.Get()) {
            const ZovObject* owner = Owner();
            // Lower case makes the search ignore ASCII case: Candle_2 plays fire_start, while
            // Lamp_2 plays tap_light. The word may stand anywhere, so Fireplace counts as a flame
            // too.
            const std::string name = UnicodeText::ToLowerAscii(owner ? owner->ObjectId : std::string());
            const bool flame = name.find("candle") != std::string::npos || name.find("fire") != std::string::npos;
            sfx->PlaySound(flame ? "fire_start" : "tap_light");
        }
    if (!withAnimation) {
        // A fade left running would overwrite the alpha set here on the next update.
        m_interFade.reset();
        SetAlpha(isOn ? 1.0f : 0.0f);
        return;
    }
    // Replaces a running fade and starts from the far end, 0 when switching on and 1 when
    // switching off, whatever the alpha is at that moment.
    m_interFade = isOn ? std::make_unique<InterpolationFloat>(0.0f, 1.0f, kFadeInTime)
                       : std::make_unique<InterpolationFloat>(1.0f, 0.0f, kFadeOutTime);
    m_interFade->OnLerp = [this](float a) { SetAlpha(a); };
}

void ZovTapLight::UpdateComponent(float dt) {
    // A finished fade is not dropped here; it stays until SetOn replaces or clears it.
    if (m_interFade) m_interFade->Run(dt);
}

void ZovTapLight::LateUpdateComponent(float) {}

void ZovTapLight::OnTap(platform::Collider2D*) {
    if (IsActive()) SetOn(!m_isOn, true, true);
}

std::string ZovTapLight::ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) {
    ZovComponentActive::ComponentSave(serializer, ownerData, isEditorSave);
    // This record alone is returned; the result of the base call is not used.
    return platform::JsonRecord::ToJson(ZovTapLightSaveModel{m_isOn ? 1 : 0});
}

void ZovTapLight::ComponentJsonRead(const std::string& jsonData, IDataSerializer* serializer) {
    ZovTapLightSaveModel model;
    const std::string source = saved_state::Source(*this);
    // An empty record keeps the present state without a warning. Other failures keep it too, but
    // are reported with the source text.
    const auto read = platform::JsonRecord::FromJson(jsonData, model, source);
    // Any value but 0 counts as on, and neither fade nor sound is played for a loaded state.
    if (read == platform::JsonRecord::ParseResult::Ok)
        SetOn(model.m_isOn != 0, false, false);
    else if (read != platform::JsonRecord::ParseResult::Empty)
        saved_state::WarnNotARecord(source);
    // Runs whatever the outcome above, so the base class gets its read even after a bad record.
    ZovComponentActive::ComponentJsonRead(jsonData, serializer);
}
