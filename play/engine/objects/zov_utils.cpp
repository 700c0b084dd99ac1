#include "play/engine/objects/zov_utils.h"


using platform::Node;
using platform::SpriteRenderer;

namespace {
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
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
        const std::string name = Lower(node->name());
        if (name.find("debug") == std::string::npos && (excludeName.empty() || name != Lower(excludeName)))
            result.push_back(sprite);
    }
    if (node->childCount() == 0 || node->GetComponent<ZovObject>()) return;
    for (int i = 0; i < node->childCount(); ++i) GetSpritesInTransform(node->GetChild(i), result, excludeName);
}

bool ZovUtils::CheckWithComparisonType(std::string_view pattern, std::string_view value, ComparisonType type) {
    switch (type) {
        case ComparisonType::Contain: return value.find(pattern) != std::string_view::npos;
        case ComparisonType::StartsWith: return value.starts_with(pattern);
        case ComparisonType::EndsWith: return value.ends_with(pattern);
        case ComparisonType::NotEqual: return value != pattern;
        default: return value == pattern;
    }
}
