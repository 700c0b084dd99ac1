#pragma once
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/node.h"
#include "tween/chain/c_tween_info.h"
#include "tween/chain/i_tween.h"
#include "tween/chain/tween_handle.h"
#include "tween/chain/tween_player.h"

// The tweens of one owner, found by id (ignoring letter case) and played together in chunks, each
// with one completion callback. The owner calls Update once per frame; callbacks fire only from
// there, and a callback may call anything here, this chainer's Stop, Clear or FastForward
// included. A tween held by several running chunks still advances once per frame.
class CTweenChainer {
public:
    CTweenChainer() : CTweenChainer(TweenerType::Simultaneous) {}
    explicit CTweenChainer(TweenerType type) : m_tweener(type) {}
    virtual ~CTweenChainer() = default;
    CTweenChainer(const CTweenChainer&) = delete;
    CTweenChainer& operator=(const CTweenChainer&) = delete;

    // Setup, then appended to the registry (duplicates allowed).
    CTweenChainer& Add(TweenHandle tween);
    CTweenChainer& Add(const std::vector<TweenHandle>& tweens);
    // The tween components of the object, and with includeChildren of all its descendants
    // (inactive ones too), the object's own first, then depth first.
    CTweenChainer& Add(platform::Node* sceneObject, bool includeChildren);
    CTweenChainer& Add(const std::vector<platform::Node*>& sceneObjects, bool includeChildren);
    // The components on each object itself; descendants are never included.
    CTweenChainer& Add(std::span<platform::Node* const> sceneObjects);
    // The first registry entry holding this tween; it is neither stopped nor taken out of chunks.
    void Remove(const TweenHandle& tween);
    void Remove(const ITween* tween);

    // One chunk of every registered tween matching an id (ignoring case) that is not playing, in
    // id order then registry order; a tween matched by two ids goes in twice. False, and the
    // callback never fires, when no tween qualifies.
    bool PlayExistingTween(std::string_view id, OnCompleteCallback callback = {});
    bool PlayExistingTween(std::initializer_list<std::string_view> ids, OnCompleteCallback callback = {});
    bool PlayExistingTween(std::span<const std::string> ids, OnCompleteCallback callback = {});
    // One chunk of the whole registry; tweens already playing restart.
    void PlayExistingAll(OnCompleteCallback callback = {});
    // One chunk of the given tweens, registered or not.
    void PlayOnly(std::vector<TweenHandle> tweens, OnCompleteCallback callback = {});

    // None of these fires a callback. Clear stops the tweens it drops, like Stop.
    void Stop() { m_tweener.Stop(); }
    void FastForward() { m_tweener.FastForward(); }
    void Clear() { m_tweener.Clear(); }
    // Stops the tweens of that id and takes them out of every running chunk; a chunk left empty
    // completes, with its callback, on the next update.
    void StopTween(std::string_view id) { m_tweener.Remove(id); }

    // True while any chunk remains.
    bool Update(float dt) { return m_tweener.UpdateContainer(dt); }
    bool IsPlaying() const { return m_tweener.Count() > 0; }
    bool IsTweenPlaying(std::string_view id) const;
    bool IsTweensPlaying(std::initializer_list<std::string_view> ids) const;
    bool IsTweensPlaying(std::span<const std::string> ids) const;

    TweenHandle GetExistingTween(std::string_view id) const;
    std::vector<TweenHandle> GetExistingTweens(std::string_view id) const;

    // The info queries below compare ids exactly (case-sensitive).
    static TweenAnimationType GetTweenType(const ITween* tween);
    std::vector<platform::Node*> GetPartsByTweenID(std::string_view id) const;
    std::vector<CTweenInfo> GetAllTweenInfo() const;
    std::vector<CTweenInfo> GetAllPlayingTweenInfo() const;
    std::vector<CTweenInfo> GetListTweenInfo(std::string_view id) const;
    std::vector<CTweenInfo> GetListTweenInfo(TweenAnimationType type) const;
    std::vector<CTweenInfo> GetListTweenInfo(const platform::Node* sceneObject) const;

    const std::vector<TweenHandle>& tweens() const { return m_tweens; }
    const TweenPlayer& player() const { return m_tweener; }

private:
    bool PlayIds(std::span<const std::string_view> ids, OnCompleteCallback callback);
    std::vector<CTweenInfo> CollectInfo(const std::function<bool(const ITween&)>& counts) const;

    std::vector<TweenHandle> m_tweens;
    TweenPlayer m_tweener;
};
