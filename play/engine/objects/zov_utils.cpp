/*
 * Collects the sprites that belong to one play object and compares names and tags. The sprite
 * search walks the node tree depth first, appends to the caller's list without clearing it, and
 * filters names through the case-folding helpers. Tags and patterns are compared with case.
 */
#include "play/engine/objects/zov_utils.h"

#include <algorithm>


using platform::Node;
using platform::SpriteRenderer;

namespace {
// Folds only A to Z; other characters, accented letters included, must match exactly.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Compared in place: this runs for every sprite of every object set up.
bool EqualsFolded(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

// The needle may be in any case despite its name, since both sides are folded. An empty needle is
// found in any text.
bool ContainsFolded(std::string_view text, std::string_view lowerNeedle) {
    if (lowerNeedle.size() > text.size()) return false;
    for (size_t i = 0; i + lowerNeedle.size() <= text.size(); ++i)
        if (EqualsFolded(text.substr(i, lowerNeedle.size()), lowerNeedle)) return true;
    return false;
}
}  // namespace

bool ZovUtils::IsSpecialTag(const Node* node) {
    if (!node) return false;
    const std::string& tag = node->tag();
    return tag == "DrinkTexture" || tag == "NonPart" || tag == "CameraFlash";
}

void ZovUtils::GetSpritesInTransform(Node* node, std::vector<SpriteRenderer*>& result, std::string_view excludeName) {
    if (!node) return;
    if (auto* sprite = node->GetComponent<SpriteRenderer>()) {
        const std::string& name = node->name();
        // A sprite named "Debug_Box" is dropped by the first test. Only the sprite is skipped: the
        // walk still goes on to the children.
        if (!ContainsFolded(name, "debug") && (excludeName.empty() || !EqualsFolded(name, excludeName)))
            result.push_back(sprite);
    }
    // Checked after the node's own sprite was taken, so a nested play object can add the sprite on
    // its root but nothing below it. A start node that carries a play object is cut off the same
    // way.
    if (node->childCount() == 0 || node->GetComponent<ZovObject>()) return;
    for (int i = 0; i < node->childCount(); ++i) GetSpritesInTransform(node->GetChild(i), result, excludeName);
}

// Looks for the pattern in the value, not the reverse: "cup" against "cupcake" passes Contain and
// StartsWith but fails EndsWith. Types without a case here test for equality.
bool ZovUtils::CheckWithComparisonType(std::string_view pattern, std::string_view value, ComparisonType type) {
    switch (type) {
        case ComparisonType::Contain: return value.find(pattern) != std::string_view::npos;
        case ComparisonType::StartsWith: return value.starts_with(pattern);
        case ComparisonType::EndsWith: return value.ends_with(pattern);
        case ComparisonType::NotEqual: return value != pattern;
        default: return value == pattern;
    }
}
