#pragma once
#include <memory>
#include <string>

namespace platform {
class Template;
}

// The downloaded content packs that location templates may come from.
class ILocationTemplatePacks {
public:
    virtual ~ILocationTemplatePacks() = default;
    // Whether location templates come from the packs rather than the built-in resources.
    virtual bool UsesPacks() const = 0;
    // Whether any pack store is held (none before the first download run has stored one).
    virtual bool HasPackStore() const = 0;
    // The template `name` of the pack stored under exactly `key`; null without a store, such a
    // pack or such a template.
    virtual std::shared_ptr<platform::Template> PackTemplate(const std::string& key, const std::string& name) const = 0;
};
