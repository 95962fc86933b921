#pragma once
// The title screen's "Bubbly Wheels": a picture of its own, not painted into the background.
// The background is scaled to cover screens of every shape and loses its top on wide ones;
// the title keeps to the top of the screen instead. The generator draws it in this box of the
// screen it is made for, and the game puts it at the same distance from the top.
namespace shared {

struct HomeTitleBox {
    double centreX, centreY; // y down from the top of the screen, in design units
    double width, height;
    double titleSize; // the font size of the two lines
    double titleY;    // the centre between them, y down
};

// For a landscape screen of w x h design units.
constexpr HomeTitleBox homeTitleBox(double w, double h) {
    const double titleSize = h * 0.13, titleY = h * 0.2;
    const double top = titleY - titleSize * 1.2, bottom = titleY + titleSize * 1.15;
    return {w / 2, (top + bottom) / 2, titleSize * 4.6, bottom - top, titleSize, titleY};
}

} // namespace shared
