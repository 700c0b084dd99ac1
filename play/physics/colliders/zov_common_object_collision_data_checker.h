#pragma once
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "play/physics/colliders/common_object_collision_data.h"
#include "play/physics/object_type.h"

// The scene's type table, resolved: for each type with a row, the types it counts as (root
// first, itself last) and its rules with the inherited ones first.
class ZovCommonObjectCollisionDataChecker {
public:
    // A null table gives a checker that knows no type.
    explicit ZovCommonObjectCollisionDataChecker(std::shared_ptr<const CommonObjectCollisionData> table);

    // Whether the type is the target or inherits from it; false for NonCommon.
    bool CheckInheritance(ObjectType checkedObj, ObjectType targetToCheck) const;
    // Whether any type of the list passes the single-type check.
    bool CheckInheritance(const std::vector<ObjectType>& checkedObj, ObjectType targetToCheck) const;
    static bool CheckType(ObjectType a, ObjectType b) { return a == b; }
    static bool CheckType(const std::vector<ObjectType>& list, ObjectType target);
    // The first row's own rules for the type, without inheritance; null without a row.
    const std::vector<CommonObjectCollideWith>* GetCollideWithData(ObjectType type) const;

    const CommonObjectCollisionData* Table() const { return m_commonObjectColData.get(); }

    std::map<ObjectType, std::vector<ObjectType>> InheritanceData;
    std::map<ObjectType, std::vector<CommonObjectCollideWith>> ColWith;

private:
    const CommonObjectCol* FindRow(ObjectType type) const;
    // Appends the base's chain and rules, then the base's own; a base met again on the way up
    // is an authoring loop: it is logged and that chain stops there.
    void RecursiveCheck(ObjectType type, std::vector<ObjectType>& chain, std::vector<CommonObjectCollideWith>& rules,
                        std::set<ObjectType>& visiting) const;

    std::shared_ptr<const CommonObjectCollisionData> m_commonObjectColData;
};
