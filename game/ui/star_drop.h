#pragma once
// The car selection's progress mark: a plain flower while a scene has not been played with the
// car, and the scene's own flower with falling stars once it has. It takes no touches.
#include "game/ui/layer.h"

#include <string>
#include <vector>

class StarDrop : public Layer {
public:
    // Tags by which the car selection finds the pieces.
    static constexpr int TAG_PLAIN_FLOWER = 9999;
    static constexpr int TAG_KIND_FLOWER = 9998;
    static constexpr int TAG_STARS = 9997;

    // A plain mark of the kind (the scene number: 1 to 4 the spa settings, 5 the dress-up).
    static std::shared_ptr<StarDrop> create(int kind);
    // The pictures a mark of the kind shows: its flowers and its stars.
    static std::vector<std::string> pictures(int kind);
    StarDrop();

    int starType = 1;

    // Shows the kind's flower and its stars instead of the plain flower.
    void done();
    // Back to the plain flower.
    void reset();

private:
    void showDone(bool isDone);
};
