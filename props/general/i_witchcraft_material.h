#pragma once
#include <string>

struct WitchcraftMaterialData;

// A magic ingredient as the machines that take it see it.
class IWitchcraftMaterial {
public:
    virtual ~IWitchcraftMaterial() = default;
    // The first entry for exactly this machine id, or null.
    virtual const WitchcraftMaterialData* GetMaterialData(const std::string& id) const = 0;
};
