#pragma once
#include <string>
#include <vector>

#include "characters/looks/i_held_object_saver.h"
#include "platform/core/object.h"

class ZovGamePersister;

// The location persister's scene walker as the character slots use it: held objects come back
// as the JSON of their save records, which is how the characters file keeps them.
class GamePersisterHeldObjects : public platform::Object, public IHeldObjectSaver {
public:
    explicit GamePersisterHeldObjects(ZovGamePersister* persister);

    std::string GetParentPath(ZovObject* object) override;
    std::vector<platform::Json> GetObjectHeldData(ZovObject* object, bool isEditorSave) override;

private:
    platform::Ref<ZovGamePersister> m_persister;
};
