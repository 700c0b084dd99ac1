/*
 * Keeps a registry of tweens and turns requests by id into chunks for m_tweener, which runs them.
 * Tweens enter through Add, which sets them up; the play calls then select handles from the
 * registry, wrap them with the callback in a TweenChunk and hand that over. The registry and the
 * running chunks are separate lists, so a change to one leaves the other as it is. The remaining
 * methods only read the registry, to look up tweens or to describe them in groups.
 */
#include "tween/chain/c_tween_chainer.h"

#include <algorithm>

#include "framework/ext/value/string_ext.h"
#include "platform/core/component.h"
#include "tween/components/tween_fade.h"
#include "tween/components/tween_move.h"
#include "tween/components/tween_rotation.h"
#include "tween/components/tween_scale.h"
#include "tween/components/tween_sprite_anim.h"

using platform::Node;

// An empty handle is ignored. Setup runs on every call, so a tween added twice is set up twice and
// holds two entries.
CTweenChainer& CTweenChainer::Add(TweenHandle tween) {
    ITween* t = tween.Get();
    if (!t) return *this;
    t->Setup();
    m_tweens.push_back(std::move(tween));
    return *this;
}

CTweenChainer& CTweenChainer::Add(const std::vector<TweenHandle>& tweens) {
    for (const TweenHandle& t : tweens) Add(t);
    return *this;
}

CTweenChainer& CTweenChainer::Add(Node* sceneObject, bool includeChildren) {
    if (!sceneObject) return *this;
    const std::vector<ITween*> found =
        includeChildren ? sceneObject->GetComponentsInChildren<ITween>(true) : sceneObject->GetComponents<ITween>();
    // Goes through the single-tween Add, so components get the same Setup as tweens built in code.
    for (ITween* t : found) Add(TweenHandle(t));
    return *this;
}

CTweenChainer& CTweenChainer::Add(const std::vector<Node*>& sceneObjects, bool includeChildren) {
    for (Node* n : sceneObjects) Add(n, includeChildren);
    return *this;
}

CTweenChainer& CTweenChainer::Add(std::span<Node* const> sceneObjects) {
    for (Node* n : sceneObjects) Add(n, false);
    return *this;
}

void CTweenChainer::Remove(const TweenHandle& tween) {
    if (!tween.IsSet()) return;
    // Erases one entry at most: a tween registered twice is still found by its id after one
    // Remove.
    auto at = std::find(m_tweens.begin(), m_tweens.end(), tween);
    if (at != m_tweens.end()) m_tweens.erase(at);
}

void CTweenChainer::Remove(const ITween* tween) {
    if (!tween) return;
    auto at = std::find_if(m_tweens.begin(), m_tweens.end(), [&](const TweenHandle& h) { return h.Holds(tween); });
    if (at != m_tweens.end()) m_tweens.erase(at);
}

bool CTweenChainer::PlayExistingTween(std::string_view id, OnCompleteCallback callback) {
    const std::string_view ids[] = {id};
    return PlayIds(ids, std::move(callback));
}

bool CTweenChainer::PlayExistingTween(std::initializer_list<std::string_view> ids, OnCompleteCallback callback) {
    return PlayIds(std::span<const std::string_view>(ids.begin(), ids.size()), std::move(callback));
}

bool CTweenChainer::PlayExistingTween(std::span<const std::string> ids, OnCompleteCallback callback) {
    // The views point into the caller's strings, which is enough because PlayIds uses ids only to
    // select handles and keeps none of them.
    const std::vector<std::string_view> views(ids.begin(), ids.end());
    return PlayIds(views, std::move(callback));
}

// Shared by the three PlayExistingTween overloads. The return value tells the caller whether a
// chunk was queued, and so whether the callback can be expected at all.
bool CTweenChainer::PlayIds(std::span<const std::string_view> ids, OnCompleteCallback callback) {
    if (ids.empty()) return false;
    std::vector<TweenHandle> list;
    for (std::string_view id : ids)
        for (const TweenHandle& h : m_tweens) {
            // IsPlaying is read while the list is being collected and nothing starts in this loop,
            // so an idle tween matched twice passes the test both times.
            const ITween* t = h.Get();
            if (t && StringExt::IsEqual(t->TweenId(), id) && !t->IsPlaying()) list.push_back(h);
        }
    if (list.empty()) return false;
    m_tweener.Add(TweenChunk(std::move(list), std::move(callback)));
    return true;
}

// Unlike PlayIds, this queues a chunk even when the registry is empty; such a chunk has nothing
// running, so its first update fires the callback.
void CTweenChainer::PlayExistingAll(OnCompleteCallback callback) {
    std::vector<TweenHandle> list;
    for (const TweenHandle& h : m_tweens)
        if (h) list.push_back(h);
    m_tweener.Add(TweenChunk(std::move(list), std::move(callback)));
}

// Does not touch the registry, so unregistered tweens played here stay invisible to IsTweenPlaying
// and the info queries. Empty handles are tolerated because the chunk skips them.
void CTweenChainer::PlayOnly(std::vector<TweenHandle> tweens, OnCompleteCallback callback) {
    m_tweener.Add(TweenChunk(std::move(tweens), std::move(callback)));
}

bool CTweenChainer::IsTweenPlaying(std::string_view id) const {
    return std::any_of(m_tweens.begin(), m_tweens.end(), [&](const TweenHandle& h) {
        const ITween* t = h.Get();
        return t && StringExt::IsEqual(t->TweenId(), id) && t->IsPlaying();
    });
}

// One playing id is enough, and an empty list gives false.
bool CTweenChainer::IsTweensPlaying(std::initializer_list<std::string_view> ids) const {
    return std::any_of(ids.begin(), ids.end(), [&](std::string_view id) { return IsTweenPlaying(id); });
}

bool CTweenChainer::IsTweensPlaying(std::span<const std::string> ids) const {
    return std::any_of(ids.begin(), ids.end(), [&](const std::string& id) { return IsTweenPlaying(id); });
}

// With several tweens under one id the earliest registered wins; no match gives an empty handle.
TweenHandle CTweenChainer::GetExistingTween(std::string_view id) const {
    for (const TweenHandle& h : m_tweens)
        if (const ITween* t = h.Get(); t && StringExt::IsEqual(t->TweenId(), id)) return h;
    return nullptr;
}

std::vector<TweenHandle> CTweenChainer::GetExistingTweens(std::string_view id) const {
    std::vector<TweenHandle> out;
    for (const TweenHandle& h : m_tweens)
        if (const ITween* t = h.Get(); t && StringExt::IsEqual(t->TweenId(), id)) out.push_back(h);
    return out;
}

TweenAnimationType CTweenChainer::GetTweenType(const ITween* tween) {
    // Only the tween components have kinds of their own; typed tweens and none list as Color.
    if (dynamic_cast<const TweenMove*>(tween)) return TweenAnimationType::Move;
    // ITween exposes no kind, so it is found by casting; a null tween fails every cast and falls
    // through to the end.
    if (dynamic_cast<const TweenRotation*>(tween)) return TweenAnimationType::Rotation;
    if (dynamic_cast<const TweenScale*>(tween)) return TweenAnimationType::Scale;
    if (dynamic_cast<const TweenFade*>(tween)) return TweenAnimationType::Fade;
    if (dynamic_cast<const TweenSpriteAnim*>(tween)) return TweenAnimationType::SpriteAnim;
    return TweenAnimationType::Color;
}

// Matches on id alone, so a Move and a Scale sharing an id both contribute their objects. Tweens
// without a scene object add a null entry, and an object with two matching tweens is listed twice.
std::vector<Node*> CTweenChainer::GetPartsByTweenID(std::string_view id) const {
    std::vector<Node*> out;
    for (const TweenHandle& h : m_tweens)
        if (const ITween* t = h.Get(); t && t->TweenId() == id) out.push_back(t->SceneNode());
    return out;
}

// Produces one entry per distinct pair of id and kind among the tweens that pass counts. Three
// Moves and one Scale, all with id "open", give two entries, in order of first appearance.
std::vector<CTweenInfo> CTweenChainer::CollectInfo(const std::function<bool(const ITween&)>& counts) const {
    std::vector<CTweenInfo> out;
    for (const TweenHandle& h : m_tweens) {
        const ITween* t = h.Get();
        if (!t || !counts(*t)) continue;
        const TweenAnimationType type = GetTweenType(t);
        const bool known = std::any_of(out.begin(), out.end(), [&](const CTweenInfo& i) {
            return i.tweenId == t->TweenId() && i.tweenType == type;
        });
        if (known) continue;
        // The playing flag is that of the first tween in the group to pass counts, while the
        // object list is gathered from the whole registry.
        out.push_back(CTweenInfo{std::string(t->TweenId()), type, GetPartsByTweenID(t->TweenId()), t->IsPlaying()});
    }
    return out;
}

std::vector<CTweenInfo> CTweenChainer::GetAllTweenInfo() const {
    return CollectInfo([](const ITween&) { return true; });
}

std::vector<CTweenInfo> CTweenChainer::GetAllPlayingTweenInfo() const {
    return CollectInfo([](const ITween& t) { return t.IsPlaying(); });
}

std::vector<CTweenInfo> CTweenChainer::GetListTweenInfo(std::string_view id) const {
    return CollectInfo([&](const ITween& t) { return t.TweenId() == id; });
}

std::vector<CTweenInfo> CTweenChainer::GetListTweenInfo(TweenAnimationType type) const {
    return CollectInfo([&](const ITween& t) { return GetTweenType(&t) == type; });
}

// A null sceneObject selects the tweens that drive no scene object.
std::vector<CTweenInfo> CTweenChainer::GetListTweenInfo(const Node* sceneObject) const {
    return CollectInfo([&](const ITween& t) { return t.SceneNode() == sceneObject; });
}
