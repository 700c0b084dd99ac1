#pragma once
// The tween ids authored on a play object and its parts, for tests of props that play tweens by
// id: a prop whose id is missing from its object plays nothing, silently.
#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/node.h"
#include "tween/chain/i_tween.h"

namespace testing_support {

inline std::string LowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Every id of the tween components on `object` and below it, inactive ones too, as authored.
inline std::set<std::string> AuthoredTweenIds(const platform::Node* object) {
    std::set<std::string> out;
    if (!object) return out;
    for (platform::Component* c : object->GetComponents<platform::Component>())
        if (const auto* tween = dynamic_cast<const ITween*>(c)) out.insert(std::string(tween->TweenId()));
    for (const auto& child : object->children())
        if (const platform::Node* n = child.Get())
            for (const std::string& id : AuthoredTweenIds(n)) out.insert(id);
    return out;
}

// Passes when each id is authored on the object or its parts, compared ignoring letter case as
// the object's tween chainer finds them; a failure lists the missing ids and those there are.
inline ::testing::AssertionResult HasTweenIds(const platform::Node* object,
                                              std::initializer_list<std::string_view> ids) {
    if (!object) return ::testing::AssertionFailure() << "no object";
    const std::set<std::string> authored = AuthoredTweenIds(object);
    std::set<std::string> folded;
    for (const std::string& id : authored) folded.insert(LowerAscii(id));
    std::string missing;
    for (std::string_view id : ids)
        if (!folded.count(LowerAscii(id))) missing += (missing.empty() ? "\"" : ", \"") + std::string(id) + "\"";
    if (missing.empty()) return ::testing::AssertionSuccess();
    std::string there;
    for (const std::string& id : authored) there += (there.empty() ? "\"" : ", \"") + id + "\"";
    return ::testing::AssertionFailure() << object->name() << " lacks the tween ids " << missing
                                         << "; it has " << (there.empty() ? std::string("none") : there);
}

}  // namespace testing_support
