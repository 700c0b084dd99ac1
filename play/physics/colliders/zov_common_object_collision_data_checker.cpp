/*
 * Flattens the type table once, at construction, so that inheritance checks later need no climb
 * through the rows. For each row the bases are gathered by RecursiveCheck and the row itself is
 * appended last, which fills the type chain and the rule list side by side in the same order.
 * CheckInheritance reads the finished chains, while GetCollideWithData goes back to the raw rows.
 */
#include "play/physics/colliders/zov_common_object_collision_data_checker.h"

#include <algorithm>

#include "platform/core/log.h"

namespace {
std::string TypeName(ObjectType type) {
    for (const auto& [name, value] : platform::EnumNames<ObjectType>::values)
        if (value == static_cast<int>(type)) return std::string(name);
    return std::to_string(static_cast<int>(type));
}
}  // namespace

ZovCommonObjectCollisionDataChecker::ZovCommonObjectCollisionDataChecker(
    std::shared_ptr<const CommonObjectCollisionData> table)
    : m_commonObjectColData(std::move(table)) {
    if (!m_commonObjectColData) return;
    for (const CommonObjectCol& row : m_commonObjectColData->m_commonObjectColsData) {
        // Indexing creates the entry, so a type with a row but no rules still gets an empty list.
        // Two rows of one type share these lists, the second appending to the first.
        std::vector<ObjectType>& chain = InheritanceData[row.m_type];
        std::vector<CommonObjectCollideWith>& rules = ColWith[row.m_type];
        if (row.m_inheritedFrom != ObjectType::NonCommon) {
            // Starting with the row's own type also stops a loop that leads back to it. If A
            // inherits from B and B from A, the climb for A takes in B, meets A again, warns and
            // ends with the chain B, A.
            std::set<ObjectType> visiting{row.m_type};
            RecursiveCheck(row.m_inheritedFrom, chain, rules, visiting);
        }
        chain.push_back(row.m_type);
        rules.insert(rules.end(), row.m_collideWith.begin(), row.m_collideWith.end());
    }
}

const CommonObjectCol* ZovCommonObjectCollisionDataChecker::FindRow(ObjectType type) const {
    if (!m_commonObjectColData) return nullptr;
    for (const CommonObjectCol& row : m_commonObjectColData->m_commonObjectColsData)
        if (row.m_type == type) return &row;
    return nullptr;
}

void ZovCommonObjectCollisionDataChecker::RecursiveCheck(ObjectType type, std::vector<ObjectType>& chain,
                                                         std::vector<CommonObjectCollideWith>& rules,
                                                         std::set<ObjectType>& visiting) const {
    const CommonObjectCol* row = FindRow(type);
    // A base without a row adds nothing, not even its own type, so a check against that base is
    // false.
    if (!row) return;
    if (!visiting.insert(type).second) {
        const std::string name = m_commonObjectColData->name();
        platform::Log::Warning("type table ", name, ": the inheritance of ", TypeName(type),
                               " loops back on itself; that chain stops there");
        return;
    }
    // Climbing before appending puts the root first: for C from B from A, this adds A, then B, and
    // the constructor adds C.
    if (row->m_inheritedFrom != ObjectType::NonCommon) RecursiveCheck(row->m_inheritedFrom, chain, rules, visiting);
    chain.push_back(type);
    rules.insert(rules.end(), row->m_collideWith.begin(), row->m_collideWith.end());
}

bool ZovCommonObjectCollisionDataChecker::CheckInheritance(ObjectType checkedObj, ObjectType targetToCheck) const {
    if (checkedObj == ObjectType::NonCommon) return false;
    // A type without a row has no chain and so does not even count as itself.
    auto it = InheritanceData.find(checkedObj);
    return it != InheritanceData.end() &&
           std::find(it->second.begin(), it->second.end(), targetToCheck) != it->second.end();
}

bool ZovCommonObjectCollisionDataChecker::CheckInheritance(const std::vector<ObjectType>& checkedObj,
                                                           ObjectType targetToCheck) const {
    return std::any_of(checkedObj.begin(), checkedObj.end(),
                       [&](ObjectType t) { return CheckInheritance(t, targetToCheck); });
}

bool ZovCommonObjectCollisionDataChecker::CheckType(const std::vector<ObjectType>& list, ObjectType target) {
    return std::find(list.begin(), list.end(), target) != list.end();
}

const std::vector<CommonObjectCollideWith>* ZovCommonObjectCollisionDataChecker::GetCollideWithData(
    ObjectType type) const {
    const CommonObjectCol* row = FindRow(type);
    return row ? &row->m_collideWith : nullptr;
}
