#pragma once
#include <cstdint>

namespace platform {

class Node;
class RectTransform;

// Runs layout passes over a subtree: input sizes bottom-up, then controllers top-down (size
// fitters before the groups on the same node), the horizontal axis before the vertical one.
// At the end of each frame a canvas is rebuilt only when something a layout depends on changed
// since its last rebuild (a group's settings, its rectangle's size, which children take part and
// their sizes); ForceRebuildLayoutImmediate rebuilds at once, so positions read right after are
// final.
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    // Makes the layouts at and around `rect` rebuild at the end of the frame.
    static void MarkLayoutForRebuild(RectTransform* rect);
    // The end-of-frame pass for one canvas tree.
    static void RebuildChanged(Node* root);
    // What the end-of-frame pass compares for the controllers on `node`.
    static uint64_t Signature(const Node* node);

private:
    static void Rebuild(Node* root);
    static void Remember(Node* root);
};

}  // namespace platform
