/*
 * Gives a node two endless actions whose opposite hops cancel out every four seconds, so it does
 * not drift away.
 */
#include "game/scenes/car_idle.h"

#include "engine/action.h"

void startBobbing(eng::Node& node) {
    node.runAction(eng::RepeatForever(
        eng::Sequence({eng::JumpBy(2, {-30, 0}, 40, 1), eng::JumpBy(2, {30, 0}, 40, 1)})));
    node.runAction(eng::RepeatForever(eng::Sequence({eng::RotateTo(2, 4), eng::RotateTo(2, -4)})));
}
