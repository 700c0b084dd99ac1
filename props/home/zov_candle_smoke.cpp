/*
 * Adds dyeable wax and matching smoke to a tap light. ChangeColor starts or drops a blend,
 * UpdateComponent advances it, and each step goes through SetWax, which recolours the wax and then
 * the smoke. Smoke runs according to the light's m_isOn, and UpdateComponent also refits the
 * particle size to the candle's scale. Saving wraps the base light's own record together with the
 * wax colour.
 */
#include "props/home/zov_candle_smoke.h"

#include <algorithm>
#include <cmath>

#include "characters/panel/character_side_panel.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/data/json_record.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/engine/objects/zov_object.h"

QLLBY_REGISTER_COMPONENT(ZovCandleSmoke);

namespace {
// To 3 decimals, half-way values to the even neighbour.
float Round3(float v) { return static_cast<float>(std::nearbyint(static_cast<double>(v) * 1000.0) / 1000.0); }
}  // namespace

void ZovCandleSmokeSaveModel::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_baseLight, m_r, m_g, m_b); }

ZovCandleSmoke::ZovCandleSmoke() = default;
ZovCandleSmoke::~ZovCandleSmoke() = default;

void ZovCandleSmoke::Describe(platform::Fields& f) {
    ZovTapLight::Describe(f);
    QLLBY_FIELDS(f, m_liquid, m_smoke);
}

void ZovCandleSmoke::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovTapLight::InitComponent(sceneStarter, sceneController);
    if (platform::ParticleSystem* smoke = m_smoke.Get()) {
        // The authored size is kept apart because SmokeSizeCheck overwrites startSize on each
        // update; scaling from the live value would shrink it again and again.
        m_defaultParticleSize = smoke->main().startSize;
        smoke->main().scalingMode = platform::ParticleSystemScalingMode::Local;
    }
    TurnSmoke(m_isOn);
    ChangeSmokeColor();
}

platform::Color ZovCandleSmoke::WaxColor() const {
    const platform::SpriteRenderer* wax = m_liquid.Get();
    // White stands in when there is no wax sprite, so smoke and saves still have a colour.
    return wax ? wax->color() : platform::Color::white();
}

void ZovCandleSmoke::TurnSmoke(bool value) {
    platform::ParticleSystem* smoke = m_smoke.Get();
    if (!smoke) return;
    if (value)
        smoke->Play();
    else
        smoke->Stop();
}

void ZovCandleSmoke::ChangeSmokeColor() {
    if (platform::ParticleSystem* smoke = m_smoke.Get()) smoke->main().startColor = platform::MinMaxGradient(WaxColor());
}

void ZovCandleSmoke::SetWax(const platform::Vector3& rgb) {
    // Alpha is forced to 1, so dyed or loaded wax is opaque whatever it was before.
    if (platform::SpriteRenderer* wax = m_liquid.Get()) wax->SetColor({rgb.x, rgb.y, rgb.z, 1});
    ChangeSmokeColor();
}

void ZovCandleSmoke::ChangeColor(bool isChange, const platform::Color& targetColor) {
    m_isChange = isChange;
    if (!isChange) {
        // Dropping the animation leaves the wax at the last colour it was given.
        m_colorAnimation.reset();
        return;
    }
    const platform::Color now = WaxColor();
    // The blend starts from the present colour, so a call in mid-blend carries on without a jump
    // and takes a fresh 0.5 s.
    m_colorAnimation = std::make_unique<InterpolationVec3>(Timing(kBlendTime, Easing::Linear), platform::Vector3{now.r, now.g, now.b},
                                                           platform::Vector3{targetColor.r, targetColor.g, targetColor.b},
                                                           true);
    // Capturing this is sound because the candle owns the animation, which cannot outlive it.
    m_colorAnimation->OnLerp = [this](platform::Vector3 rgb) { SetWax(rgb); };
}

void ZovCandleSmoke::SmokeSizeCheck() {
    platform::ParticleSystem* smoke = m_smoke.Get();
    if (!smoke || !smoke->node()) return;
    // Smaller with the candle, never bigger than authored.
    const float scale = std::min(smoke->node()->lossyScale().x, 1.0f);
    // Works on a copy of the authored curve. At scale 0.5 a size of 0.2 to 0.4 becomes 0.1 to 0.2;
    // at scale 1.5 the factor is capped at 1 and the size is unchanged.
    platform::MinMaxCurve size = m_defaultParticleSize;
    size.constantMin *= scale;
    size.constantMax *= scale;
    smoke->main().startSize = size;
}

void ZovCandleSmoke::UpdateComponent(float dt) {
    ZovTapLight::UpdateComponent(dt);
    // A false result from Run ends the blend, and the reset makes IsBlending false.
    if (m_colorAnimation && !m_colorAnimation->Run(dt)) m_colorAnimation.reset();
    SmokeSizeCheck();
}

void ZovCandleSmoke::OnTap(platform::Collider2D* pressedCol2D) {
    ZovTapLight::OnTap(pressedCol2D);
    // The base class handles the tap first, so m_isOn is read here after any change it made.
    if (IsTappable()) TurnSmoke(m_isOn);
}

std::string ZovCandleSmoke::ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) {
    ZovCandleSmokeSaveModel model;
    model.m_baseLight = ZovTapLight::ComponentSave(serializer, ownerData, isEditorSave);
    const platform::Color wax = WaxColor();
    // Three decimals keep the record short: 0.12345 is saved as 0.123.
    model.m_r = Round3(wax.r);
    model.m_g = Round3(wax.g);
    model.m_b = Round3(wax.b);
    return platform::JsonRecord::ToJson(model);
}

void ZovCandleSmoke::ComponentJsonRead(const std::string& jsonData, IDataSerializer* serializer) {
    ZovCandleSmokeSaveModel model;
    const std::string source = saved_state::Source(*this);
    const auto read = platform::JsonRecord::FromJson(jsonData, model, source);
    if (read != platform::JsonRecord::ParseResult::Ok) {
        // Empty data is an ordinary case and gives no warning; other unreadable data does. Both
        // are passed on unchanged to the ZovComponentActive reader, and the wax keeps its colour.
        if (read != platform::JsonRecord::ParseResult::Empty) saved_state::WarnNotARecord(source);
        ZovComponentActive::ComponentJsonRead(jsonData, serializer);
        return;
    }
    ZovTapLight::ComponentJsonRead(model.m_baseLight, serializer);
    // A running blend must go before the loaded colour is set, or its next step would paint over
    // it.
    m_colorAnimation.reset();
    SetWax({model.m_r, model.m_g, model.m_b});
    const ZovObject* owner = Owner();
    // A lit candle loaded inside the side panel stays without smoke; OnExitCharPanel starts it
    // later.
    TurnSmoke(m_isOn && !(owner && CharacterSidePanel::Contains(owner->node())));
}
