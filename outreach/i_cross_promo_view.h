#pragma once

class CrossPromoManager;
class CrossPromoPersister;

// A view of the cross-promotion feed: the banner bar or the popup.
class ICrossPromoView {
public:
    virtual ~ICrossPromoView() = default;
    virtual CrossPromoManager* GetCrossPromoManager() const = 0;
    virtual bool IsVisible() const = 0;
    virtual void InitView(CrossPromoManager* manager, CrossPromoPersister* persister, bool hideAdText) = 0;
    // Nothing while a delay runs; 0 shows at once.
    virtual void Show(int delay) = 0;
    virtual void Hide() = 0;
    virtual void UpdateView(float dt) = 0;
    virtual void OnIconPress() = 0;
};
