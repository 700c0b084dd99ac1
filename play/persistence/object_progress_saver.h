#pragma once
#include <memory>
#include <cstddef>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/node.h"
#include "play/persistence/game_data_model.h"

class IActiveComponent;
class IComponentSaveable;
class IMovedObjectsList;
class IPlaceHolder;
class ZovGamePersister;
class ZovObject;

// Turns a live location into save records: the gameplay group with the plain nodes and nested
// play objects below it, and one record per movable object (a play object whose own subtree holds
// a move collider). Characters and what they hold are saved by the character code instead.
class ObjectProgressSaver {
public:
    ObjectProgressSaver(platform::Node* gameContent, platform::Node* gameplayGroup, platform::Node* camMover,
                        ZovGamePersister* gamePersister);
    explicit ObjectProgressSaver(ZovGamePersister* gamePersister);

    // Fills the game persister's data from the live location. False, with nothing recorded, when
    // there is no gameplay group (a name-only walker, or one whose nodes are gone).
    bool GetSceneStructure(bool isEditorSave);
    // The records of an object a character holds, then those of the movable objects inside it.
    std::vector<std::shared_ptr<ObjectData>> GetObjectHeldData(ZovObject* object, bool isEditorSave);
    // Where a movable object's record says it sits: "Shelf/Top/" below the gameplay group,
    // "Basket/Parts/Inside" inside another movable object, empty directly under the group.
    std::string GetParentPath(ZovObject* object);
    void ReInitGameplayGroupObj(platform::Node* node) { m_gameplayGroup = node; }
    platform::Node* GameplayGroup() const { return m_gameplayGroup.Get(); }

    static bool IsMoveable(const ZovObject* object);
    static std::string GetTemplatePath(ZovObject* object, bool isEditor);

private:
    // What a walk learns once and asks again: the scene does not change while a walk runs (save
    // hooks only edit records), so each object's movability and character test is worked out once.
    struct WalkCache {
        struct CharacterTest {
            bool result = false;
            const platform::Node* collideWith = nullptr;  // the place part behind a true result
        };
        std::unordered_map<const ZovObject*, bool> moveable;
        std::unordered_map<const platform::Node*, CharacterTest> partOfCharacter;
        std::unordered_map<const platform::Node*, ZovObject*> objectAtOrAbove;
        std::unordered_map<const std::type_info*, std::ptrdiff_t> saveableAt;  // offset in the whole object
        IPlaceHolder* places = nullptr;
        bool placesLooked = false;
    };
    // Opens a cache for the outermost walk; nested calls (a save hook asking a parent path) share it.
    class WalkScope {
    public:
        explicit WalkScope(ObjectProgressSaver& saver);
        ~WalkScope();
        WalkScope(const WalkScope&) = delete;
        WalkScope& operator=(const WalkScope&) = delete;

    private:
        ObjectProgressSaver& m_saver;
        std::unique_ptr<WalkCache> m_cache;
    };

    bool CheckObjectIsPartOfCharacter(platform::Node* node, bool isEditor);
    // The same test with the node's character and play object already looked up.
    bool CheckObjectIsPartOfCharacter(platform::Node* node, bool hasCharacter, ZovObject* object, bool isEditor);
    bool Moveable(const ZovObject* object);
    ZovObject* ObjectAtOrAbove(platform::Node* node);
    IPlaceHolder* Places();
    IComponentSaveable* SaveableOf(IActiveComponent* component);
    std::vector<std::shared_ptr<ObjectData>> GenerateObjectDataFromList(const std::vector<ZovObject*>& objects,
                                                                        bool isEditorSave);
    // Appends the records of the nodes below `root`; `rootOwner` is the play object at or above it.
    void GetChildData(platform::Node* mainRoot, platform::Node* root, ZovObject* rootOwner, ObjectData* ownerData,
                      bool isEditor, std::vector<std::shared_ptr<ObjectChildData>>& out);
    std::vector<ComponentData> GetComponentDatas(platform::Node* node, ZovObject* owner, bool isEditorSave,
                                                 ObjectData* ownerData);
    void SetPartsData(ObjectData& record, platform::Node* node) const;
    void NoteHome(ZovObject* object, ObjectData& record);
    IMovedObjectsList* MovedObjects();
    std::string SceneId() const;
    // Names holding "/" cannot be told apart from paths: such nodes are logged and left out.
    static bool SaveableName(const platform::Node* node);

    platform::Ref<platform::Node> m_gameContent;
    platform::Ref<platform::Node> m_gameplayGroup;
    platform::Ref<platform::Node> m_camMover;
    platform::Ref<ZovGamePersister> m_gamePersister;
    platform::Ref<IMovedObjectsList> m_moveablePersister;
    bool m_movedListLooked = false;
    bool m_isEditorSave = false;
    WalkCache* m_walk = nullptr;
};
