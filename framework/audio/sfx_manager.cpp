/*
 * Plays sound effects on two kinds of CSound: a fixed pool for calls without a source node, and
 * groups per node, grown on demand, for calls that pass one. A request resolves its clip, passes
 * the unique and interval checks, takes a free source and leaves delay, fades and repeats to
 * CSound. UpdateAudio refreshes the distance factors, advances the sources and expires the
 * intervals. A source is free again once CSound deactivates its object. InitAudioManager comes
 * first, since it fills the clip cache and measures the camera, and OnChangeScene repeats both
 * after destroying the groups.
 */
#include "framework/audio/sfx_manager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/core/mathf.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/resources/resources.h"

using namespace platform;

QLLBY_REGISTER_COMPONENT(SfxManager);

namespace {
// What an effect is known by: its clip's own name, the last segment of the requested name.
std::string EffectName(const std::string& requested) { return Resources::NameOf(requested); }

// StopAllAudioFade's fade: 0.5 s from full volume.
constexpr float kStopAllFadeTime = 0.5f;
// Every fade-in of an effect rises at this many volume units per second.
constexpr float kFadeInSpeed = 0.5f;
}  // namespace

void SfxManager::Describe(Fields& f) {
    QLLBY_FIELDS(f, m_audioMixerGroup, m_defaultClips, m_sources, m_pathSfx, m_maxDistance);
}

void SfxManager::InitAudioManager(const std::shared_ptr<AudioMixer>& mixer) {
    m_audioMixer = mixer;
    ResetClipCache();
    for (auto& ref : m_sources) {
        CSound* s = ref.Get();
        if (!s) continue;
        s->ResetSound();
        // ResetSound does nothing to a source without a clip, so the object is deactivated here
        // too; left active it would count as busy and TakePoolSource would pass over it.
        if (s->node()) s->node()->SetActive(false);
        if (AudioSource* src = s->Source()) {
            src->SetPlayOnAwake(false);
            src->SetOutputAudioMixerGroup(m_audioMixerGroup);
        }
    }
    TakeCamera();
}

void SfxManager::OnChangeScene(int) {
    ResetClipCache();
    for (auto& group : m_audioSourceTransform)
        for (auto& ref : group.m_transformSources)
            if (CSound* s = ref.Get()) {
                // Clears the sound's callbacks without calling them, so nobody is told that it
                // ended.
                s->ResetSound();
                Object::Destroy(s->node());
            }
    m_audioSourceTransform.clear();
    TakeCamera();
}

void SfxManager::ResetClipCache() {
    m_audioClips.clear();
    // Defaults are keyed by the clip's own name, while GetClip keys loaded clips by the requested
    // name. A default called "click" therefore serves a request for "click" but not one for
    // "ui/click".
    for (auto& clip : m_defaultClips)
        if (clip) m_audioClips[clip->name()] = clip;
}

void SfxManager::TakeCamera() {
    Camera* cam = Camera::main();
    m_renderedCamera = cam;
    if (!cam) return;
    const float z = cam->nearClipPlane();
    const Vector3 a = cam->ViewportToWorldPoint(Vector3{0, 0, z});
    const Vector3 b = cam->ViewportToWorldPoint(Vector3{1, 1, z});
    // Half the longer side of the view: corners 16 by 9 units apart give 8. The value stays until
    // TakeCamera runs again, even if the view changes size in between.
    m_cameraDistance = 0.5f * std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

float SfxManager::CountDistanceMod(const Node* sourceTransform) const {
    const Camera* cam = m_renderedCamera.Get();
    if (!cam || !sourceTransform) return 1;
    const Vector3 c = cam->node()->position();
    const Vector3 p = sourceTransform->position();
    // Depth is left out, so a node's z position does not affect its loudness.
    const float d = std::hypot(p.x - c.x, p.y - c.y);
    if (d <= m_cameraDistance) return 1;
    // The negation also catches NaN, and the division below is never reached with a zero range;
    // outside the view the sound is then silent.
    if (!(m_maxDistance > 0)) return 0;
    // Falls in a straight line from 1 at the view radius to 0 at m_maxDistance beyond it: with
    // radius 8 and m_maxDistance 10, a distance of 13 gives 0.5.
    return Mathf::Clamp01(1 - (d - m_cameraDistance) / m_maxDistance);
}

void SfxManager::SetVolume(float value) {
    // Clamping would not remove a NaN, and m_volume is also copied into group sources created
    // later.
    if (std::isnan(value)) return;
    m_volume = Mathf::Clamp01(value);
    for (CSound* s : AllSources()) s->SetVolume(m_volume);
}

std::shared_ptr<AudioClip> SfxManager::GetClip(const std::string& name) {
    if (name.empty()) return nullptr;
    if (auto it = m_audioClips.find(name); it != m_audioClips.end()) return it->second;
    std::string path = m_pathSfx;
    if (!path.empty() && path.back() != '/') path += '/';
    auto clip = Resources::Load<AudioClip>(path + name);
    if (clip) m_audioClips[name] = clip;
    return clip;
}

void SfxManager::PlaySound(const std::vector<SfxData>& sfxData, Node* sourceTransform, float usingInterval) {
    for (const auto& entry : sfxData) PlaySound(entry, sourceTransform, usingInterval);
}

void SfxManager::PlaySound(const SfxData& sfxData, Node* sourceTransform, float usingInterval) {
    if (sfxData.m_sfxName.empty()) return;
    // Comes before the stop flag, so a name whose clip cannot be loaded has no effect in either
    // case.
    if (!GetClip(sfxData.m_sfxName)) return;
    if (sfxData.m_shouldStop) {
        StopAudioByName(sfxData.m_sfxName);
        return;
    }
    if (sfxData.m_shouldUnique && IsSoundPlayingOrWaiting(sfxData.m_sfxName)) return;
    // The data counts repeats while CSound counts plays, so 0 becomes 1 and 2 becomes 3; a
    // negative value becomes -1, endless. INT_MAX is passed on unchanged because adding 1 would
    // overflow.
    const int plays = sfxData.m_loopCount < 0 ? -1 : (sfxData.m_loopCount == INT_MAX ? INT_MAX : sfxData.m_loopCount + 1);
    PlaySound(sfxData.m_sfxName, sourceTransform, plays, sfxData.m_delay, sfxData.m_isFadeOnPlay, usingInterval,
              sfxData.m_tag, nullptr);
}

void SfxManager::PlaySound(const std::string& audioClipName, Node* sourceTransform, int loopCount, float delay,
                           bool isFade, float usingInterval, const std::string& tag, CSound::Callback onStopCallback) {
    auto clip = GetClip(audioClipName);
    if (!clip) return;
    const std::string& effect = clip->name();
    // The interval belongs to the clip name, whichever node asks for it. A call with no interval
    // of its own skips this check and plays even while an entry exists.
    if (usingInterval > 0 && std::any_of(m_intervalData.begin(), m_intervalData.end(),
                                         [&](const PlayUsingIntervalData& e) { return e.m_sfxName == effect; }))
        return;
    CSound* sound = sourceTransform ? TakeGroupSource(sourceTransform) : TakePoolSource();
    // With no source free the request is dropped, and its stop callback is not called.
    if (!sound) return;
    // Recorded only once a source was found, so a dropped request does not hold back the next one.
    if (usingInterval > 0) m_intervalData.push_back(PlayUsingIntervalData{effect, usingInterval, Timer(usingInterval)});
    sound->PlaySound(clip, loopCount, isFade, delay, kFadeInSpeed, tag, std::move(onStopCallback));
}

CSound* SfxManager::TakePoolSource() {
    for (auto& ref : m_sources) {
        CSound* s = ref.Get();
        if (!s || s->IsBusy()) continue;
        // Activating the object is what marks the source as taken; without it, another request
        // before the next update would get the same one.
        s->node()->SetActive(true);
        return s;
    }
    return nullptr;
}

CSound* SfxManager::TakeGroupSource(Node* sourceTransform) {
    const Ref<Node> key(sourceTransform);
    auto it = std::find_if(m_audioSourceTransform.begin(), m_audioSourceTransform.end(),
                           [&](const SoundTransform& g) { return g.m_transform == key; });
    float mod = 1;
    if (it == m_audioSourceTransform.end()) {
        m_audioSourceTransform.push_back(SoundTransform{key, {}, {}});
        it = std::prev(m_audioSourceTransform.end());
        // Only the first source of a group gets its factor here. One added later starts at 1 and
        // receives the group's factor in the next UpdateAudio, before that call can start it.
        mod = CountDistanceMod(sourceTransform);
    }
    SoundTransform& group = *it;
    for (auto& ref : group.m_transformSources) {
        CSound* s = ref.Get();
        if (!s || s->IsBusy()) continue;
        s->node()->SetActive(true);
        group.m_activeTransformSources.push_back(ref);
        return s;
    }
    // No free source is left at this point, so the limit caps how many sounds one node can have at
    // a time.
    if (static_cast<int>(group.m_transformSources.size()) >= m_maxSourceList) return nullptr;

    Node* n = Node::Create("AudioSource_" + sourceTransform->name(), gameObject());
    if (!n) return nullptr;
    auto* src = n->AddComponent<AudioSource>();
    src->SetPlayOnAwake(false);
    src->SetOutputAudioMixerGroup(m_audioMixerGroup);
    auto* sound = n->AddComponent<CSound>();
    sound->SetAudioSource(src);
    // A new CSound starts at volume 1, so the channel's volume has to be copied in.
    sound->SetVolume(m_volume);
    sound->SetRangeModVolume(mod);
    // This list keeps the source for reuse, while the active list tells UpdateAudio whether the
    // group needs a distance factor.
    group.m_transformSources.emplace_back(sound);
    group.m_activeTransformSources.emplace_back(sound);
    return sound;
}

std::vector<CSound*> SfxManager::GroupSources() const {
    std::vector<CSound*> out;
    for (auto& group : m_audioSourceTransform)
        for (auto& ref : group.m_transformSources)
            if (CSound* s = ref.Get()) out.push_back(s);
    return out;
}

std::vector<CSound*> SfxManager::AllSources() const {
    std::vector<CSound*> out;
    for (auto& ref : m_sources)
        if (CSound* s = ref.Get()) out.push_back(s);
    for (CSound* s : GroupSources()) out.push_back(s);
    return out;
}

void SfxManager::Stop(const std::vector<CSound*>& sounds, bool isFade, float delay) {
    for (CSound* s : sounds) {
        // A fade needs time to run and something to fade: a source still waiting to start, or a
        // fade over no time, stops at once.
        if (isFade && delay > 0 && s->IsPlaying()) {
            Ref<CSound> ref(s);
            // The speed is in volume units per second: a delay of 0.5 gives 2, which takes half a
            // second from full volume and less from a lower one.
            s->StopFadeSound(1.0f / delay, [ref] {
                // This runs inside the sound's own UpdateSound. ResetSound leaves no clip and a
                // loop count of 0, so the rest of that update finds nothing to replay.
                if (CSound* c = ref.Get()) c->ResetSound();
            });
        } else {
            // The stop callback is cleared along with the request, so a sound cut off here does
            // not report its end.
            s->ResetSound();
        }
    }
}

void SfxManager::StopAudioByName(const std::string& audioClipName, Node* sourceTransform, bool isFade, float delay) {
    // Sources report the clip's own name, so a requested path is cut to its last segment before
    // comparing.
    const std::string effect = EffectName(audioClipName);
    std::vector<CSound*> hit;
    if (sourceTransform) {
        for (CSound* s : GroupSources())
            if (s->GetAudioName() == effect) hit.push_back(s);
    } else {
        for (auto& ref : m_sources)
            if (CSound* s = ref.Get(); s && s->GetAudioName() == effect) hit.push_back(s);
    }
    Stop(hit, isFade, delay);
}

void SfxManager::StopAudioByTag(const std::string& tagName, Node* sourceTransform, bool isFade, float delay) {
    std::vector<CSound*> hit;
    if (sourceTransform) {
        // Sources without a tag hold an empty one, so an empty tagName matches them; for those
        // that are free, ResetSound does nothing.
        for (CSound* s : GroupSources())
            if (s->Tag() == tagName) hit.push_back(s);
    } else {
        for (auto& ref : m_sources)
            if (CSound* s = ref.Get(); s && s->Tag() == tagName) hit.push_back(s);
    }
    Stop(hit, isFade, delay);
}

void SfxManager::StopAllAudioFade() {
    std::vector<CSound*> hit;
    // A sound still in its start delay is not playing, so it is left alone and begins later;
    // StopAllAudio ends those as well.
    for (CSound* s : AllSources())
        if (s->IsPlaying()) hit.push_back(s);
    Stop(hit, true, kStopAllFadeTime);
}

void SfxManager::StopAllAudio() {
    for (CSound* s : AllSources()) s->ResetSound();
}

bool SfxManager::IsSoundPlaying(const std::string& audioClipName) const {
    const std::string effect = EffectName(audioClipName);
    for (CSound* s : AllSources())
        if (s->IsPlaying() && s->GetAudioName() == effect) return true;
    return false;
}

bool SfxManager::IsSoundPlayingOrWaiting(const std::string& name) const {
    const std::string effect = EffectName(name);
    // Counting the waiting ones keeps two unique requests made before the next update from both
    // starting.
    for (CSound* s : AllSources())
        if ((s->IsPlaying() || s->IsWaitingToStart()) && s->GetAudioName() == effect) return true;
    return false;
}

void SfxManager::UpdateAudio(float dt) {
    // Factors are set before the sources advance, so a sound that begins in this call already has
    // the right loudness.
    if (m_renderedCamera) {
        for (auto& group : m_audioSourceTransform) {
            const Node* t = group.m_transform.Get();
            // When the node is gone the group keeps its last factor, and its sounds are still
            // updated below.
            if (!t || group.m_activeTransformSources.empty()) continue;
            const float mod = CountDistanceMod(t);
            for (auto& ref : group.m_transformSources)
                if (CSound* s = ref.Get()) s->SetRangeModVolume(mod);
        }
    }

    // Copies and indices throughout: a stop callback may ask for the next sound, which can
    // take a source or add a group while these loops run.
    const auto pool = m_sources;
    for (auto& ref : pool)
        if (CSound* s = ref.Get()) s->UpdateSound(dt);

    // The size is read again on each pass, so a group added by a callback is visited in the same
    // call.
    for (size_t i = 0; i < m_audioSourceTransform.size(); ++i) {
        const auto sources = m_audioSourceTransform[i].m_transformSources;
        for (auto& ref : sources)
            if (CSound* s = ref.Get()) s->UpdateSound(dt);
        // The group is looked up by index again, because a callback that adds one may have moved
        // the vector's storage.
        std::erase_if(m_audioSourceTransform[i].m_activeTransformSources,
                      [](const Ref<CSound>& r) { return !r.Get() || !r->IsBusy(); });
    }

    for (size_t i = 0; i < m_intervalData.size();) {
        auto& entry = m_intervalData[i];
        if (!entry.m_timer || !entry.m_timer->UpdateTimer(dt)) {
            // Erasing moves the next entry to this index, so i advances only when an entry is
            // kept.
            m_intervalData.erase(m_intervalData.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}
