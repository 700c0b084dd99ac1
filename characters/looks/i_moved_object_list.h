#pragma once
#include <string>

// The list of objects away from their home location.
class IMovedObjectList {
public:
    virtual ~IMovedObjectList() = default;
    // Once per name.
    virtual void AddMovedObject(const std::string& name) = 0;
};
