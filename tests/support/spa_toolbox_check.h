#pragma once
// What a child must always find in the spa once its toolboxes have stopped moving: exactly one
// box shown, every tool of it visible, inside the visible area and at the place its row gives
// it. Random play checks it after every step, whenever nothing is on its way.
#include <string>

class SpaScene;

namespace bwtest {

// "" when the boxes have settled as they should with every tool at home, else what is wrong.
std::string settledToolboxFault(const SpaScene& spa);
// As settledToolboxFault, but the tools whose tasks leave them where they were let go (the eye
// drops, the tyre pump, the tweezers) may rest anywhere a child can still reach them.
std::string playedToolboxFault(const SpaScene& spa);
// Whether anything of the toolboxes is still on its way: a hand-over running or asked for, a
// tool holding the touch, a box or a tool moving.
bool toolboxesMoving(const SpaScene& spa);

// Checks the running spa's toolboxes after each step of random play, whenever they are not
// moving; boxes that keep moving for longer than any hand-over and any flight home take are
// a fault too (a switch that never ends, a tool that keeps the touch).
class ToolboxWatch {
public:
    static constexpr double kLongestMove = 30; // game seconds
    // "" when the spa is not up, is still moving, or stands as it should.
    std::string fault();

private:
    const SpaScene* spa_ = nullptr;
    double movingSince_ = -1;
};

} // namespace bwtest
