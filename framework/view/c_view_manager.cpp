/*
 * Turns show and hide requests into tweens, visibility flips and edits of the stack. SwitchView
 * looks the view up, TryShow decides whether the request may go ahead, and ShowView carries it
 * out; StartView calls ShowView directly, without TryShow's refusals. Tweens advance as
 * UpdateViewManager ticks the chainer, whose callback then sends the Did state. StartView covers
 * only views registered by the time it runs, so AddView has to come first.
 */
#include "framework/view/c_view_manager.h"

#include <algorithm>

#include "framework/ext/value/string_ext.h"
#include "platform/core/log.h"

using namespace platform;

CViewManager::CViewManager(TweenerType transitionType, bool isStackable, std::string showTweenId,
                           std::string hideTweenId)
    : m_tweener(transitionType),
      m_isStackable(isStackable),
      m_showTweenId(std::move(showTweenId)),
      m_hideTweenId(std::move(hideTweenId)) {}

void CViewManager::SetupViewComponents(ISceneStarter* sceneStarter, const std::vector<Ref<ViewComponent>>& vcs) {
    for (size_t i = 0; i < vcs.size(); ++i) {
        if (ViewComponent* vc = vcs[i].Get())
            vc->Setup(sceneStarter, this);
        else
            Log::Error("CViewManager: view component entry ", i, " is empty");
    }
    StartView();
}

void CViewManager::StartView() {
    // A copy, because showing a view runs view and listener code that may call AddView and
    // invalidate iterators into m_views.
    auto views = m_views;
    for (auto& [id, ref] : views) {
        IView* view = ref.Get();
        if (!view) continue;
        if (view->GetViewData().m_isDefault)
            ShowView(view, true);
        else
            view->SetVisible(false);
    }
}

void CViewManager::AddView(IView* view, bool) {
    if (!view) return;
    Ref<IView> ref(view);
    if (!ref) {
        Log::Error("CViewManager: view \"", view->GetViewData().m_viewId, "\" is not a scene component; refused");
        return;
    }
    const std::string& id = view->GetViewData().m_viewId;
    if (GetView(id)) {
        Log::Error("CViewManager: a view with the id \"", id, "\" is already registered; the second is refused");
        return;
    }
    m_views.emplace_back(id, ref);
    // Reached only once the view is accepted, so a refused view's tweens are not set up here.
    for (const TweenHandle& tween : view->Tweens())
        if (ITween* t = tween.Get()) t->Setup();
}

void CViewManager::AddViewListener(IViewListener* listener) {
    if (!listener) return;
    Ref<IViewListener> ref(listener);
    if (!ref) {
        Log::Error("CViewManager: a view listener must be a scene component; refused");
        return;
    }
    // A listener added twice is kept once, so it hears each change once.
    if (std::find(m_viewListeners.begin(), m_viewListeners.end(), ref) == m_viewListeners.end())
        m_viewListeners.push_back(ref);
}

IView* CViewManager::GetView(const std::string& viewId) const {
    for (const auto& [id, ref] : m_views)
        if (id == viewId) return ref.Get();
    return nullptr;
}

std::vector<IView*> CViewManager::showings() const {
    std::vector<IView*> out;
    for (const auto& ref : m_showings)
        if (IView* v = ref.Get()) out.push_back(v);
    return out;
}

bool CViewManager::SwitchView(const std::string& viewId, bool flag) {
    IView* view = GetView(viewId);
    if (!view) return false;
    return TryShow(view, flag);
}

bool CViewManager::TryShow(IView* view, bool flag) {
    if (view->Visible() == flag) return false;
    // Checked before the top view is hidden: that hide may start a transition itself, and a later
    // check would then refuse the show.
    if (IsTransitioning() && !m_isStackable) return false;
    if (!m_isStackable && flag) {
        // Views destroyed meanwhile fall off the top first.
        while (!m_showings.empty() && !m_showings.back()) m_showings.pop_back();
        if (!m_showings.empty()) {
            IView* top = m_showings.back().Get();
            if (top != view) ShowView(top, false);
        }
    }
    ShowView(view, flag);
    return true;
}

void CViewManager::ShowView(IView* view, bool flag) {
    const std::string& wanted = flag ? m_showTweenId : m_hideTweenId;
    std::vector<TweenHandle> tweens;
    for (const TweenHandle& tween : view->Tweens()) {
        ITween* t = tween.Get();
        if (t && StringExt::IsEqual(t->TweenId(), wanted)) tweens.push_back(tween);
    }
    Ref<IView> ref(view);
    if (tweens.empty()) {
        view->SetVisible(flag);
    } else {
        if (flag) view->SetVisible(true);
        // Copied for the callback, which may run after the view is destroyed; listeners still get
        // the Did state then, and only SetVisible is skipped.
        const std::string id = view->GetViewData().m_viewId;
        // Sent before the tweens start, so listeners get Will ahead of Did.
        OnSwitchedView(id, flag ? ViewState::WillAppear : ViewState::WillDisappear);
        // The chainer, and so this callback, never outlives the manager.
        m_tweener.PlayOnly(std::move(tweens), [this, ref, id, flag] {
            OnSwitchedView(id, flag ? ViewState::DidAppear : ViewState::DidDisappear);
            if (!flag)
                if (IView* v = ref.Get()) v->SetVisible(false);
        });
    }
    // The stack changes at once, without waiting for the tweens. In normal mode, switching from A
    // to B takes it from [A] to [] to [B] while A may still be animating out.
    if (flag) {
        m_showings.push_back(ref);
    } else {
        // Searches from the top. A reverse iterator's base() is one element further on, hence
        // std::next: hiding B in [A, B, C] gives base() at C, but std::next(it).base() at B,
        // leaving [A, C].
        auto it = std::find(m_showings.rbegin(), m_showings.rend(), ref);
        if (it != m_showings.rend()) m_showings.erase(std::next(it).base());
    }
}

void CViewManager::OnSwitchedView(const std::string& viewId, ViewState state) {
    // A copy, so a listener may add another during its callback without upsetting the loop.
    auto listeners = m_viewListeners;
    for (auto& ref : listeners)
        if (IViewListener* l = ref.Get()) l->OnChangeVisibility(viewId, state);
}
