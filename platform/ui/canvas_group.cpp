/*
 * Works out what a node inherits from its groups by walking up the parents on every call, with
 * nothing cached. The three static queries share that walk and differ in the visitor: alpha
 * multiplies all the way, while the two flags stop at the first false.
 */
#include "platform/ui/canvas_group.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

namespace platform {

namespace {
// Visits the enabled groups from `node` upwards until one ignores its parents; `visit` returns
// false to stop early.
template <class F>
void ForEachGroup(const Node* node, F visit) {
    for (const Node* n = node; n; n = n->parent()) {
        bool stop = false;
        for (auto* g : n->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!visit(*g)) return;
            // Acted on only after the whole node is visited, so other groups on this node still
            // count. With alpha 0.5 here and on the parent the result is 0.25, or 0.5 once this
            // group ignores its parents.
            stop = stop || g->ignoreParentGroups();
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::AlphaAt(const Node* node) {
    float a = 1;
    ForEachGroup(node, [&](const CanvasGroup& g) {
        a *= g.alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::InteractableAt(const Node* node) {
    bool ok = true;
    ForEachGroup(node, [&](const CanvasGroup& g) { return ok = g.interactable(); });
    return ok;
}

bool CanvasGroup::BlocksRaycastsAt(const Node* node) {
    bool ok = true;
    ForEachGroup(node, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts(); });
    return ok;
}

void CanvasGroup::Describe(Fields& f) {
    f.Field("alpha", alpha_);
    f.Field("interactable", interactable_);
    f.Field("blocksRaycasts", blocksRaycasts_);
    f.Field("ignoreParentGroups", ignoreParentGroups_);
}

QLLBY_REGISTER_COMPONENT(CanvasGroup);

}  // namespace platform
