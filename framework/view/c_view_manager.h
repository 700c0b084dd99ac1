#pragma once
#include <string>
#include <utility>
#include <vector>

#include "framework/view/i_view_manager.h"
#include "framework/view/view_component.h"
#include "platform/core/object.h"
#include "tween/chain/c_tween_chainer.h"

class ISceneStarter;

// Switches among named views. A view is shown or hidden at once when it has no tween of the show
// or hide id (ids compared ignoring case), otherwise through those tweens, with the listeners told
// it will and then did appear or disappear; a hidden view goes invisible only when its hide tweens
// end. Normal mode shows one view at a time: showing another first hides the one on top, and no
// request is taken while a transition plays. Stackable mode piles views up and takes requests at
// any time.
//
// The stack holds the shown views, latest on top. Hiding takes out exactly the view hidden,
// wherever it sits; with nothing on the stack, showing hides nothing first and hiding takes
// nothing out.
//
// Views and listeners are scene components, held weakly. Make it with std::make_shared so that
// views can keep it (weakly) too.
class CViewManager : public IViewManager {
public:
    CViewManager(TweenerType transitionType, bool isStackable, std::string showTweenId, std::string hideTweenId);

    // Setup on each component in order, then StartView.
    void SetupViewComponents(ISceneStarter* sceneStarter, const std::vector<platform::Ref<ViewComponent>>& vcs);
    // Default views are shown (with their show tweens); every other view is hidden at once, quietly.
    void StartView();

    bool IsTransitioning() const override { return m_tweener.IsPlaying(); }
    // Ids must be unique: a second view with a taken id is refused with an error.
    void AddView(IView* view, bool isDefault) override;
    void AddViewListener(IViewListener* listener) override;
    bool SwitchView(const std::string& viewId, bool flag) override;
    void OnSwitchedView(const std::string& viewId, ViewState state) override;
    void UpdateViewManager(float dt) override { m_tweener.Update(dt); }

    IView* GetView(const std::string& viewId) const;
    // Bottom first.
    std::vector<IView*> showings() const;
    bool isStackable() const { return m_isStackable; }

private:
    bool TryShow(IView* view, bool flag);
    void ShowView(IView* view, bool flag);

    std::vector<std::pair<std::string, platform::Ref<IView>>> m_views;
    std::vector<platform::Ref<IView>> m_showings;
    std::vector<platform::Ref<IViewListener>> m_viewListeners;
    CTweenChainer m_tweener;
    bool m_isStackable;
    std::string m_showTweenId;
    std::string m_hideTweenId;
};
