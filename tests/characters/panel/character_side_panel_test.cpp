/*
 * Builds one scene with a pool branch, a panel branch and a plain room, then asks
 * CharacterSidePanel::Contains about nodes from each. What decides is the component on an
 * ancestor, CharacterPool or CharacterPanelUI, and not the ancestor's name.
 */
#include "characters/panel/character_side_panel.h"

#include <gtest/gtest.h>

#include "characters/character_pool.h"
#include "characters/panel/character_panel_ui.h"
#include "tests/support/test_app.h"

using platform::Node;

namespace {

class SidePanelTest : public testing_support::AppTest {};

TEST_F(SidePanelTest, BelowThePanelOrThePoolOnly) {
    Node* root = NewScene().AddRoot(std::make_unique<Node>("Root"));
    Node* pool = root->AddChild(std::make_unique<Node>("CharacterPool"));
    pool->AddComponent<CharacterPool>();
    Node* waiting = pool->AddChild(std::make_unique<Node>("Kid"));
    Node* held = waiting->AddChild(std::make_unique<Node>("Cup"));
    Node* panel = root->AddChild(std::make_unique<Node>("Panel"));
    panel->AddComponent<CharacterPanelUI>();
    Node* slot = panel->AddChild(std::make_unique<Node>("Slot0"));
    Node* parked = slot->AddChild(std::make_unique<Node>("Adult"));
    Node* room = root->AddChild(std::make_unique<Node>("Room"));
    // Named like the pool, but without one.
    Node* lookalike = room->AddChild(std::make_unique<Node>("CharacterPool"))->AddChild(std::make_unique<Node>("Toy"));
    struct Case {
        const Node* node;
        bool inside;
    };
    // The pool and the panel themselves count as outside: a node has to be below one of them. The
    // cup and the adult sit two levels down, so looking at the direct parent is not enough.
    const Case cases[] = {{waiting, true}, {held, true}, {parked, true}, {slot, true}, {pool, false},
                          {panel, false},  {room, false}, {lookalike, false}, {nullptr, false}};
    for (const Case& c : cases)
        EXPECT_EQ(CharacterSidePanel::Contains(c.node), c.inside) << (c.node ? c.node->name() : "none");
}

}  // namespace
