#pragma once

class ZovMoveCollider;

// Turns the type rules of a move collider's kinds into its collision rules (and stick rules),
// once, as the collider initialises. Constructing it does the work.
class ZovColliderRuntimeColAdder {
public:
    explicit ZovColliderRuntimeColAdder(ZovMoveCollider* collider);
};
