#pragma once
#include <string>

#include "platform/data/json_record.h"
#include "play/engine/components/zov_component_active.h"

namespace saved_state {
// "<type> save of <owner>", the source every log line about the record names.
std::string Source(const ZovComponentActive& component);
void WarnNotARecord(const std::string& source);
}  // namespace saved_state

// A component whose save record is a `Model`, read and written with one policy for every class:
// empty text means nothing was saved, bad text logs a warning naming the component and its owner
// and keeps the defaults, good text is applied. The class says only how its model is made and
// how it is applied; a subclass with a record of its own may wrap this one as a string.
template <platform::Describable Model, class Base = ZovComponentActive>
class ZovSavedState : public Base {
public:
    using SaveModel = Model;

    std::string ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) override {
        Base::ComponentSave(serializer, ownerData, isEditorSave);
        return platform::JsonRecord::ToJson(SaveState(ownerData, isEditorSave));
    }

    void ComponentJsonRead(const std::string& jsonData, IDataSerializer* serializer) override {
        Base::ComponentJsonRead(jsonData, serializer);
        Model model;
        const std::string source = saved_state::Source(*this);
        const platform::JsonRecord::ParseResult read = platform::JsonRecord::FromJson(jsonData, model, source);
        if (read == platform::JsonRecord::ParseResult::Ok) return LoadState(model);
        if (read != platform::JsonRecord::ParseResult::Empty) saved_state::WarnNotARecord(source);
        NothingLoaded();
    }

protected:
    // ownerData is the record of the node being saved (may be null); a class may rewrite it, for
    // example to where a move under way will end, so that a reload shows the object settled.
    virtual Model SaveState(ObjectData* ownerData, bool isEditorSave) = 0;
    virtual void LoadState(const Model& model) = 0;
    // No record was read, because nothing was saved or the text was bad.
    virtual void NothingLoaded() {}
};
