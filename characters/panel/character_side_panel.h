#pragma once

namespace platform {
class Node;
}

// Whether a node waits in the side panel: it sits below the panel itself or below the character
// pool, where the characters of other locations are kept until they come out.
class CharacterSidePanel {
public:
    static bool Contains(const platform::Node* node);
};
