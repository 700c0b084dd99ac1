/*
 * Finds out whether a tree of layouts has changed by comparing a hash kept on each controller, and
 * recalculates the tree if so. Rebuild finishes the horizontal axis before the vertical one;
 * inputs run children first, so a parent can use their results, and controllers run parents first,
 * so children work in settled rectangles. Remember has to follow Rebuild, because the hashes cover
 * sizes that the pass itself may write. Inactive nodes are skipped along with everything below
 * them.
 */
#include "platform/ui/layout_rebuilder.h"

#include <cstring>
#include <vector>

#include "platform/core/node.h"
#include "platform/ui/i_layout_controller.h"
#include "platform/ui/i_layout_element.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/layout_utility.h"
#include "platform/ui/rect_transform.h"

namespace platform {

namespace {

// Mixes in each value byte by byte, lowest byte first. The order counts, so two children of
// different sizes that swap places change the result.
struct Hash {
    uint64_t h = 1469598103934665603ull;
    void Add(uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= (v >> (i * 8)) & 0xFF;
            h *= 1099511628211ull;
        }
    }
    // Hashes the bit pattern, so even the smallest change in a size shows; 0 and -0 also count as
    // different, which costs at most a needless rebuild.
    void Add(float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        Add(static_cast<uint64_t>(bits));
    }
};

bool Enabled(const Component* c) { return c && c->enabled(); }

template <class F>
void ForEachController(Node* node, F f) {
    for (auto& c : node->components())
        if (auto* lc = dynamic_cast<ILayoutController*>(c.get()); lc && Enabled(c.get())) f(*lc);
}

void CalcInputs(Node* node, int axis) {
    if (!node->activeSelf()) return;
    for (int i = 0; i < node->childCount(); ++i) CalcInputs(node->GetChild(i), axis);
    for (auto& c : node->components()) {
        auto* e = dynamic_cast<ILayoutElement*>(c.get());
        if (!e || !c->enabled()) continue;
        if (axis == 0)
            e->CalculateLayoutInputHorizontal();
        else
            e->CalculateLayoutInputVertical();
    }
}

void Control(Node* node, int axis) {
    if (!node->activeSelf()) return;
    // Size fitters first: groups on the same node then work in the fitted rectangle.
    for (int pass = 0; pass < 2; ++pass)
        ForEachController(node, [&](ILayoutController& lc) {
            if (lc.controlsSelf() != (pass == 0)) return;
            if (axis == 0)
                lc.SetLayoutHorizontal();
            else
                lc.SetLayoutVertical();
        });
    for (int i = 0; i < node->childCount(); ++i) Control(node->GetChild(i), axis);
}

template <class F>
void ForEachControllerBelow(Node* node, F f) {
    if (!node->activeSelf()) return;
    ForEachController(node, [&](ILayoutController& lc) { f(*node, lc); });
    for (int i = 0; i < node->childCount(); ++i) ForEachControllerBelow(node->GetChild(i), f);
}

}  // namespace

uint64_t LayoutRebuilder::Signature(const Node* node) {
    Hash h;
    auto* rt = RectTransform::Of(node);
    if (rt) {
        const Rect r = rt->rect();
        h.Add(r.width);
        h.Add(r.height);
    }
    for (auto& c : node->components()) {
        auto* lc = dynamic_cast<ILayoutController*>(c.get());
        if (!lc || !c->enabled()) continue;
        h.Add(lc->layoutVersion());
        // A controller that sizes its own node depends on what that node asks for, so those sizes
        // join the hash.
        if (lc->controlsSelf() && rt) {
            for (int axis = 0; axis < 2; ++axis) {
                h.Add(LayoutUtility::GetMinSize(rt, axis));
                h.Add(LayoutUtility::GetPreferredSize(rt, axis));
            }
        }
        if (auto* g = dynamic_cast<LayoutGroup*>(c.get())) {
            // Collected afresh, since the group's stored list dates from the last input pass and
            // would hide a child added or removed since.
            for (RectTransform* child : g->CollectChildren()) {
                h.Add(child->GetInstanceID());
                h.Add(child->sizeDelta().x);
                h.Add(child->sizeDelta().y);
                for (int axis = 0; axis < 2; ++axis) {
                    h.Add(LayoutUtility::GetMinSize(child, axis));
                    h.Add(LayoutUtility::GetPreferredSize(child, axis));
                    h.Add(LayoutUtility::GetFlexibleSize(child, axis));
                }
            }
        }
    }
    return h.h;
}

void LayoutRebuilder::Rebuild(Node* root) {
    CalcInputs(root, 0);
    Control(root, 0);
    // Vertical inputs wait until widths are set, so an element whose height depends on its width
    // measures with the new width.
    CalcInputs(root, 1);
    Control(root, 1);
}

void LayoutRebuilder::Remember(Node* root) {
    ForEachControllerBelow(root, [](Node& n, ILayoutController& lc) { lc.lastLayoutSignature = Signature(&n); });
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!rect || !rect->node()) return;
    Rebuild(rect->node());
    Remember(rect->node());
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect || !rect->node()) return;
    Node* n = rect->node();
    // The parent is included because a group there may be what places this rectangle.
    for (Node* at : {n, n->parent()}) {
        if (!at) continue;
        // Zero serves as a mismatch: a computed signature is very unlikely to equal it, so
        // RebuildChanged sees a change.
        ForEachController(at, [](ILayoutController& lc) { lc.lastLayoutSignature = 0; });
    }
}

void LayoutRebuilder::RebuildChanged(Node* root) {
    if (!root) return;
    bool changed = false;
    ForEachControllerBelow(root, [&](Node& n, ILayoutController& lc) {
        // After the first mismatch no more signatures are computed, as one changed controller
        // rebuilds the whole tree.
        if (!changed && lc.lastLayoutSignature != Signature(&n)) changed = true;
    });
    if (!changed) return;
    Rebuild(root);
    Remember(root);
}

}  // namespace platform
