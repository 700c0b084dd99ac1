#pragma once
#include <memory>
#include <vector>

#include "framework/view/i_view.h"
#include "framework/view/view_component.h"

// A full-screen view: its scene object's active flag is its visibility, and every tween on the
// object and below it (inactive ones too) is its for showing and hiding.
class CScreen : public ViewComponent, public IView {
    QLLBY_COMPONENT(CScreen)

public:
    // Keeps the manager, collects the tweens, then registers with the manager.
    void Setup(ISceneStarter* sceneStarter, IViewManager* viewManager) override;

    const ViewData& GetViewData() const override { return m_data; }
    const std::vector<TweenHandle>& Tweens() const override { return m_tweens; }
    bool Visible() const override;
    void SetVisible(bool visible) override;

    // Null once the manager is gone, or when it is not shared-owned.
    std::shared_ptr<IViewManager> viewManager() const { return m_viewManager.lock(); }

    void Describe(platform::Fields& f) override;

    // Authored.
    ViewData m_data;

private:
    std::weak_ptr<IViewManager> m_viewManager;
    std::vector<TweenHandle> m_tweens;
};
