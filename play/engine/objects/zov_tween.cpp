/*
 * Stops an object's tweens in three groups, rotation, scale and movement, each a fixed list of ids
 * handed to StopTween one by one; a tween under a new id must join its list to stop with that
 * group.
 */
#include "play/engine/objects/zov_tween.h"

void ZovTween::PlayTween(std::string_view tweenName, OnCompleteCallback onComplete) {
    PlayExistingTween({tweenName}, std::move(onComplete));
}

void ZovTween::StopRotateTweens() {
    for (auto id : {"tw_end_drag_rotation", "tw_drag_rotation", "tw_drink_rotation", "tw_end_drink_rotation",
                    "tw_gravity_rotation"})
        StopTween(id);
}

void ZovTween::StopScaleTweens() {
    for (auto id : {"tw_drag_scale_up", "tw_drag_scale_down", "tw_gravity_scale_down", "tw_grow_plant_scale_up"})
        StopTween(id);
}

void ZovTween::StopMoveTweens() {
    for (auto id : {"tw_water_surface_floating", "tw_outer_space_floating", "tw_small_jump"}) StopTween(id);
}
