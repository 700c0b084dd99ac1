/*
 * Holds layout sizes as plain values and hands them out through the ILayoutElement getters, which
 * LayoutUtility weighs against those of the other components on the node. The setters only store
 * and bump no version, so a change reaches the layout once LayoutRebuilder's signature next reads
 * the sizes.
 */
#pragma once
#include "platform/core/component.h"
#include "platform/ui/i_layout_element.h"

namespace platform {

class Fields;

// Overrides the sizes a rectangle reports to layout groups (-1 leaves a value to the others), or
// takes it out of its parent's layout altogether.
class LayoutElement : public Component, public ILayoutElement {
    QLLBY_COMPONENT(LayoutElement)

public:
    // LayoutGroup::CollectChildren honours this only while the component is enabled.
    bool ignoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool v) { ignoreLayout_ = v; }
    void SetMinWidth(float v) { minWidth_ = v; }
    void SetMinHeight(float v) { minHeight_ = v; }
    void SetPreferredWidth(float v) { preferredWidth_ = v; }
    void SetPreferredHeight(float v) { preferredHeight_ = v; }
    void SetFlexibleWidth(float v) { flexibleWidth_ = v; }
    void SetFlexibleHeight(float v) { flexibleHeight_ = v; }
    void SetLayoutPriority(int v) { priority_ = v; }

    float minWidth() const override { return minWidth_; }
    float preferredWidth() const override { return preferredWidth_; }
    float flexibleWidth() const override { return flexibleWidth_; }
    float minHeight() const override { return minHeight_; }
    float preferredHeight() const override { return preferredHeight_; }
    float flexibleHeight() const override { return flexibleHeight_; }
    int layoutPriority() const override { return priority_; }

    void Describe(Fields& f) override;

private:
    bool ignoreLayout_ = false;
    float minWidth_ = -1, minHeight_ = -1;
    float preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
    // Priority outranks size in LayoutUtility: a minimum of 50 here beats one of 80 at priority 0.
    int priority_ = 1;
};

}  // namespace platform
