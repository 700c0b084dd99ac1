#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "framework/values/comparison_type.h"
#include "platform/core/node.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/objects/zov_object.h"

// Searches and comparisons of the play object model.
class ZovUtils {
public:
    // "DrinkTexture", "NonPart" or "CameraFlash": sprites that are not part of the outline.
    static bool IsSpecialTag(const platform::Node* node);

    // Part sprites under `node`: its own sprite unless its name holds "debug" or is the exclude
    // name (both ignoring case), then those below it, not entering nodes with a play object.
    static void GetSpritesInTransform(platform::Node* node, std::vector<platform::SpriteRenderer*>& result,
                                      std::string_view excludeName);

    // Unlike the general matcher, Match here is case-sensitive.
    static bool CheckWithComparisonType(std::string_view pattern, std::string_view value, ComparisonType type);

    // Whether the object's node carries a component registered under that name, for props that
    // may not include the class they look for.
    static bool HasComponentNamed(const ZovObject* obj, std::string_view typeName) {
        if (!obj || !obj->node()) return false;
        for (const auto& c : obj->node()->components())
            if (c && c->TypeName() == typeName) return true;
        return false;
    }

    // The T components on `node` and below it, not entering nodes that carry another play object.
    template <class T>
    static void GetComponentsInTransform(const ZovObject* owner, platform::Node* node, std::vector<T*>& result) {
        if (!node) return;
        if (ZovObject* o = node->GetComponent<ZovObject>(); o && o != owner) return;
        for (T* c : node->GetComponents<T>()) result.push_back(c);
        for (int i = 0; i < node->childCount(); ++i) GetComponentsInTransform(owner, node->GetChild(i), result);
    }

    // The objects, in order, whose own subtree holds a T.
    template <class T>
    static std::vector<ZovObject*> FindZovObjectsWithComponent(const std::vector<ZovObject*>& objects) {
        std::vector<ZovObject*> out;
        for (ZovObject* o : objects) {
            if (!o) continue;
            std::vector<T*> found;
            GetComponentsInTransform(o, o->node(), found);
            if (!found.empty()) out.push_back(o);
        }
        return out;
    }
};
