#pragma once
#include <string>

#include "platform/data/fields.h"

// One promoted app of a cross-promotion feed: its icon image's address and its link.
struct IconData {
    std::string img;
    std::string url;

    void Describe(platform::Fields& f) {
        f.Field("img", img);
        f.Field("url", url);
    }
    bool operator==(const IconData&) const = default;
};
