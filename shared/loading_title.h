#pragma once
// The loading screen's title picture ("Bubbly Wheels" over "Loading..."): the generator draws
// it in this box of the screen it is made for, and the game puts it back there. The game draws
// the sky and its bubbles itself, so no whole-screen picture is held while the next scene's
// pictures load.
#include <algorithm>

namespace shared {

struct TitleBox {
    double centreX, centreY; // y down from the top of the screen, in design units
    double width, height;
    double titleSize, wordsSize; // the two lines' font sizes
    double titleY, wordsY;       // their centres, y down
};

// For a screen of w x h design units (either orientation).
constexpr TitleBox loadingTitleBox(double w, double h) {
    const double side = std::min(w, h);
    const double titleSize = side * 0.14, wordsSize = side * 0.06;
    const double titleY = h * 0.35, wordsY = h * 0.62;
    const double top = titleY - titleSize * 1.15, bottom = wordsY + wordsSize * 0.65;
    return {w / 2,     (top + bottom) / 2, titleSize * 4.6, bottom - top,
            titleSize, wordsSize,          titleY,          wordsY};
}

} // namespace shared
