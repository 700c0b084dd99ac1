#pragma once
#include <string>

// The app-wide list of objects away from their home location, as the location walk keeps it.
// Its persister reports SavesAfterOthers, so the registry writes it after the walk changed it.
class IMovedObjectsList {
public:
    virtual ~IMovedObjectsList() = default;
    virtual void AddName(const std::string& name) = 0;
    virtual void RemoveName(const std::string& name) = 0;
};
