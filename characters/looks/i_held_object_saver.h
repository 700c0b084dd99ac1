#pragma once
#include <string>
#include <vector>

#include "platform/core/json_fwd.h"

class ZovObject;

// What a character's slots ask of the scene walker when they turn held objects into records.
class IHeldObjectSaver {
public:
    virtual ~IHeldObjectSaver() = default;
    // The object's saved parent path.
    virtual std::string GetParentPath(ZovObject* object) = 0;
    // The held object's own record, then those of the movable objects inside it.
    virtual std::vector<platform::Json> GetObjectHeldData(ZovObject* object, bool isEditorSave) = 0;
};
