/*
 * Keeps the adult and kid shirt paths as authored beside a shared sprite. The two resource path
 * methods compute their result from those fields on each call, so nothing needs refreshing after
 * an edit.
 */
#pragma once
#include <memory>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/render/sprite.h"

// Authoring record of a shirt: the sprites it stands for.
class WearableClothTop : public platform::Behaviour {
    QLLBY_COMPONENT(WearableClothTop)

public:
    void Describe(platform::Fields& f) override;

    std::string m_resourcesAdultShirtPath() const;
    std::string m_resourcesKidShirtPath() const;

    std::string m_adultShirtPath;
    std::string m_adultSuffix;
    std::string m_kidShirtPath;
    std::shared_ptr<platform::Sprite> m_sprite;
};
