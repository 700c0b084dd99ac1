#pragma once
#include <functional>
#include <map>
#include <memory>
#include <type_traits>

#include "platform/core/node.h"
#include "tween/targets/i_tween_target.h"
#include "tween/targets/target_canvas_group.h"
#include "tween/targets/target_image.h"
#include "tween/targets/target_rect_transform.h"
#include "tween/targets/target_sprite_renderer.h"
#include "tween/targets/target_text.h"
#include "tween/targets/target_transform.h"
#include "tween/targets/target_type.h"

// Makes the target of a typed tween over value kind T. Every creator builds its target class
// (with its side effects, such as adding a missing sprite renderer) and hands it out only when
// that class serves T.
template <class T>
class TweenTargetFactory {
public:
    using Creator = std::function<std::shared_ptr<ITweenTarget<T>>(platform::Node*)>;

    TweenTargetFactory() {
        m_targets[TargetType::Image] = Make<TargetImage>();
        m_targets[TargetType::SpriteRenderer] = Make<TargetSpriteRenderer>();
        m_targets[TargetType::CanvasGroup] = Make<TargetCanvasGroup>();
        m_targets[TargetType::RectTransform] = Make<TargetRectTransform>();
        m_targets[TargetType::Transform] = Make<TargetTransform>();
        m_targets[TargetType::Text] = Make<TargetText>();
    }

    // Null for a kind the target class does not serve, or a type with no creator.
    std::shared_ptr<ITweenTarget<T>> Create(TargetType targetType, platform::Node* sceneObject) const {
        auto it = m_targets.find(targetType);
        return it == m_targets.end() ? nullptr : it->second(sceneObject);
    }

    static const TweenTargetFactory& Instance() {
        static const TweenTargetFactory factory;
        return factory;
    }

private:
    template <class Target>
    static Creator Make() {
        return [](platform::Node* sceneObject) -> std::shared_ptr<ITweenTarget<T>> {
            auto target = std::make_shared<Target>(sceneObject);
            if constexpr (std::is_base_of_v<ITweenTarget<T>, Target>)
                return target;
            else
                return nullptr;
        };
    }

    std::map<TargetType, Creator> m_targets;
};
