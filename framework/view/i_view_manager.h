#pragma once
#include <memory>
#include <string>

#include "framework/view/i_view.h"
#include "framework/view/i_view_listener.h"
#include "framework/view/view_state.h"

// Shared ownership lets a view keep its manager weakly (weak_from_this).
class IViewManager : public std::enable_shared_from_this<IViewManager> {
public:
    virtual ~IViewManager() = default;
    virtual bool IsTransitioning() const = 0;
    virtual void AddView(IView* view, bool isDefault) = 0;
    virtual void AddViewListener(IViewListener* listener) = 0;
    // False when the view is unknown, already in that state, or (in normal mode) while a
    // transition plays.
    virtual bool SwitchView(const std::string& viewId, bool flag) = 0;
    virtual void OnSwitchedView(const std::string& viewId, ViewState state) = 0;
    virtual void UpdateViewManager(float dt) = 0;
};
