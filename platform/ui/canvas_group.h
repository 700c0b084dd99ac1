#pragma once
#include "platform/core/component.h"

namespace platform {

class Fields;

// Settings for a whole UI subtree. Groups nest: alphas multiply down the tree, and a group that
// is not interactable (or does not block raycasts) switches that off for everything below, unless
// a lower group ignores its parents. Disabled groups count for nothing.
class CanvasGroup : public Component {
    QLLBY_COMPONENT(CanvasGroup)

public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = a; }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

    // The combined effect of the groups on `node` and above it.
    static float AlphaAt(const Node* node);
    static bool InteractableAt(const Node* node);
    static bool BlocksRaycastsAt(const Node* node);

    void Describe(Fields& f) override;

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace platform
