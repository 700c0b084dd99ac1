/*
 * Steps a screen through channels of looping sprite frames, with -1 as off. InitComponent,
 * LoadState and OnTap set m_channel and then call ChangeChannel, which checks it, swaps the
 * channel sound and restarts the frames. UpdateComponent moves the frames on while m_timer is set.
 * The timer starts only for a listed channel that has frames, which is why UpdateComponent can
 * index m_tvData without a check.
 */
#include "props/general/zov_tv.h"

#include <string>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "framework/ext/value/math_extensions.h"
#include "framework/ext/value/unicode_text.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/physics/collider_2d.h"
#include "play/engine/objects/zov_object.h"

QLLBY_REGISTER_COMPONENT(ZovTV);

void ZovTV::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_tvData, m_display, m_activeByDefault);
}

void ZovTV::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    m_rand = MathExtensions::GetRandom();
    m_channel = m_activeByDefault;
    SetScreenShown(false);
    // Applies the start channel without the tap sound; a listed channel's own sound still starts.
    ChangeChannel(false);
}

// Channel 0 gives 1 and channel 2 gives 3. Channel 3 gives 4 % 3 = 1, and channel 5 gives 6 % 3 =
// 0, which is turned into 3.
int ZovTV::ChannelSoundNumber(int channel) {
    const int n = channel + 1;
    if (n < 4) return n;
    const int wrapped = n % kChannelSounds;
    return wrapped == 0 ? kChannelSounds : wrapped;
}

void ZovTV::SetScreenShown(bool shown) {
    if (platform::SpriteRenderer* display = m_display.Get()) display->node()->SetActive(shown);
}

void ZovTV::ShowFrame() {
    platform::SpriteRenderer* display = m_display.Get();
    const auto& frames = m_tvData[static_cast<size_t>(m_channel)].m_displayAnimation;
    if (display && m_indexAnimation < static_cast<int>(frames.size()))
        display->SetSprite(frames[static_cast<size_t>(m_indexAnimation)]);
}

void ZovTV::ChangeChannel(bool playSfx) {
    ZovObject* owner = Owner();
    const std::string name = owner ? owner->ObjectId : std::string();
    SfxManager* sfx = m_sfxManager.Get();
    // The object's id is also the tag its channel sound is played under, so this silences the
    // former channel, including when the set goes off.
    if (sfx && owner) sfx->StopAudioByTag(name, owner->node());
    // Any channel that is not one of the list (a saved or authored one too) is off.
    if (m_channel < 0 || m_channel >= static_cast<int>(m_tvData.size())) {
        // Storing -1 lets the next tap's increment land on channel 0. With three channels, a tap
        // on channel 2 gives 3, which becomes -1 here.
        m_channel = -1;
        SetScreenShown(false);
        m_timer.reset();
        return;
    }
    if (sfx && playSfx) sfx->PlaySound("tap_tv");
    SetScreenShown(true);
    // Channel sounds are only for objects whose id contains "tv", in upper or lower case.
    if (sfx && owner && UnicodeText::ToLowerAscii(name).find("tv") != std::string::npos) {
        const std::string channelClip = "tv" + std::to_string(ChannelSoundNumber(m_channel));
        sfx->PlaySound(channelClip, owner->node(), -1, 0, false, 0, name);
    }
    m_indexAnimation = 0;
    const TVData& data = m_tvData[static_cast<size_t>(m_channel)];
    // A channel without frames has nothing to step through.
    if (data.m_displayAnimation.empty()) {
        // Clears the sprite so that the former channel's last frame does not stay on the screen.
        if (platform::SpriteRenderer* display = m_display.Get()) display->SetSprite(nullptr);
        m_timer.reset();
        return;
    }
    ShowFrame();
    m_timer.emplace(data.m_interval);
}

void ZovTV::UpdateComponent(float dt) {
    // UpdateTimer returns true while the interval is still running, so the frame moves only when
    // it returns false.
    if (!m_timer || m_timer->UpdateTimer(dt)) return;
    const TVData& data = m_tvData[static_cast<size_t>(m_channel)];
    m_timer.emplace(data.m_interval);
    ++m_indexAnimation;
    if (m_indexAnimation >= static_cast<int>(data.m_displayAnimation.size())) m_indexAnimation = 0;
    ShowFrame();
}

void ZovTV::OnTap(platform::Collider2D* pressedCol2D) {
    if (!IsActive()) return;
    // A tap without a collider counts as one on the set itself and changes the channel.
    if (pressedCol2D && pressedCol2D->node()->name() == kKeyboardArea) {
        if (SfxManager* sfx = m_sfxManager.Get()) {
            const std::string keyClip = "keyboard" + std::to_string(m_rand.Next(1, 6));
            sfx->PlaySound(keyClip);
        }
        return;
    }
    ++m_channel;
    ChangeChannel(true);
}

// An editor save keeps the authored start channel, whatever was tapped meanwhile; a game save
// keeps the current one.
ZovTvSaveModel ZovTV::SaveState(ObjectData*, bool isEditorSave) { return {isEditorSave ? m_activeByDefault : m_channel}; }

void ZovTV::LoadState(const ZovTvSaveModel& model) {
    m_channel = model.m_channel;
    ChangeChannel(false);
}
