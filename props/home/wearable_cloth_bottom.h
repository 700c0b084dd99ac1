/*
 * Holds the authored pants and skirt paths and offers each as a resource path too. Despite their
 * m_ prefix, the two resource members are methods that build a new string on every call.
 */
#pragma once
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/render/sprite_renderer.h"

class ZovWearableCloth;

// Authoring record of the pants or skirt that go with a shirt.
class WearableClothBottom : public platform::Behaviour {
    QLLBY_COMPONENT(WearableClothBottom)

public:
    void Describe(platform::Fields& f) override;

    std::string m_resourcesPantsPath() const;
    std::string m_resourcesSkirtPath() const;
    // Looks on this component's own node; null without a node.
    platform::SpriteRenderer* SpriteRender() const { return node() ? node()->GetComponent<platform::SpriteRenderer>() : nullptr; }

    std::string m_pantsPath;
    std::string m_skirtPath;
    std::string m_suffix;
    platform::Ref<ZovWearableCloth> m_controller;
};
