#pragma once
#include <vector>

#include "framework/view/view_data.h"
#include "tween/chain/tween_handle.h"

// A full-screen view that a view manager shows and hides.
class IView {
public:
    virtual ~IView() = default;
    virtual const ViewData& GetViewData() const = 0;
    // Every tween of the view; the manager plays those whose id is its show or hide id.
    virtual const std::vector<TweenHandle>& Tweens() const = 0;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;
};
