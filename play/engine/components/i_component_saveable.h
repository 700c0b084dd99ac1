#pragma once
#include <string>

class IDataSerializer;
struct ComponentData;
struct ObjectData;

// A component with a save record of its own, kept as JSON text.
class IComponentSaveable {
public:
    virtual ~IComponentSaveable() = default;
    // Empty when the component saves nothing. ownerData is the record of the node being saved.
    virtual std::string ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) = 0;
    virtual void ComponentLoad(const ComponentData& componentData) = 0;
    virtual void ComponentJsonRead(const std::string& jsonData, IDataSerializer* serializer) = 0;
};
