// Every colour of the game's art lives here, so one edit recolours the game.
#pragma once

#include <cstdint>

namespace assetgen {

// Channels are fractions from 0 to 1, and a colour is opaque unless an alpha is given. Nothing
// clamps the values. The methods return a new colour and leave this one alone, and being constexpr
// they can be used to define further constants.
struct Color {
    double r, g, b, a = 1.0;
    // Takes the red, green and blue bytes from high to low: 0x1d2b5c gives 29/255, 43/255 and
    // 92/255, about 0.11, 0.17 and 0.36. Bits above the lowest 24 are masked away, so opacity
    // can't be packed into `rgb` and has to come through `alpha`.
    static constexpr Color hex(std::uint32_t rgb, double alpha = 1.0) {
        return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0,
                alpha};
    }
    // Replaces the alpha rather than multiplying it: `shadow.withAlpha(1)` is fully opaque, not
    // 0.28.
    constexpr Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
    // Mix towards white (t > 0) or black (t < 0).
    constexpr Color tint(double t) const {
        // At t = 0 the target is black but the weight below is 0, so the colour comes back
        // unchanged.
        const double target = t > 0 ? 1.0 : 0.0;
        const double k = t > 0 ? t : -t;
        // Moves each channel the fraction `k` of its way to the target: `tin.tint(0.35)` takes red
        // from 0.72 to about 0.82. Keep `t` within -1 to 1, as a larger step overshoots the target
        // and leaves the 0 to 1 range. Alpha is kept.
        return {r + (target - r) * k, g + (target - g) * k, b + (target - b) * k, a};
    }
};

namespace palette {
// Lines and neutrals.
inline constexpr Color outline = Color::hex(0x1d2b5c);
inline constexpr Color white = Color::hex(0xffffff);
inline constexpr Color black = Color::hex(0x000000);
// The same blue as `outline`, but see-through. The two hex values are written separately, so
// change both to keep them matched.
inline constexpr Color shadow = Color::hex(0x1d2b5c, 0.28);

// The four cars: a child names them by colour.
inline constexpr Color car1 = Color::hex(0xf0373d); // round red bubble car
inline constexpr Color car2 = Color::hex(0x2f8ef0); // tall blue van
inline constexpr Color car3 = Color::hex(0xffc81e); // yellow racer
inline constexpr Color car4 = Color::hex(0x4cc44a); // green little jeep
inline constexpr Color glass = Color::hex(0xbfe9ff);
inline constexpr Color tyre = Color::hex(0x2f3442);
inline constexpr Color rim = Color::hex(0xd7dde8);
inline constexpr Color chrome = Color::hex(0xc8d3e0);
inline constexpr Color headlight = Color::hex(0xfff3a6);

// Faces.
inline constexpr Color eyeWhite = Color::hex(0xffffff);
inline constexpr Color pupil = Color::hex(0x1b1f3b);
inline constexpr Color redEye = Color::hex(0xff4f6a);
inline constexpr Color mouth = Color::hex(0x7a1d33);
inline constexpr Color tongue = Color::hex(0xff7f96);
inline constexpr Color tooth = Color::hex(0xffffff);
// Partly transparent, so the shade that is seen depends on the paint beneath it.
inline constexpr Color cheek = Color::hex(0xff8fb0, 0.6);

// Dirt and coats.
inline constexpr Color mud = Color::hex(0x7b4a22);
inline constexpr Color mudDark = Color::hex(0x5a3314);
inline constexpr Color dust = Color::hex(0x9c8a6a, 0.55);
inline constexpr Color grime = Color::hex(0x6e645a);
// A scratch is a dark gouge in the paint with bare, pale metal at its bottom.
inline constexpr Color scratch = Color::hex(0xc9d0dc);
inline constexpr Color scratchGouge = Color::hex(0x2b2f3d);
inline constexpr Color yellowTooth = Color::hex(0xf1cf4b);
inline constexpr Color foam = Color::hex(0xffffff);
inline constexpr Color foamShade = Color::hex(0xcfe6ff);
inline constexpr Color wax = Color::hex(0xfff3b0);
inline constexpr Color sparkle = Color::hex(0xfffbe0);
inline constexpr Color leaf = Color::hex(0x6fbf3a);
inline constexpr Color leafAutumn = Color::hex(0xf39a2b);
inline constexpr Color tin = Color::hex(0xb8c4cf);

// Buttons and panels.
inline constexpr Color buttonGreen = Color::hex(0x3ccf5a);
inline constexpr Color buttonBlue = Color::hex(0x3aa0ff);
inline constexpr Color buttonOrange = Color::hex(0xff9a2e);
inline constexpr Color buttonPink = Color::hex(0xff5fa2);
inline constexpr Color buttonPurple = Color::hex(0x9b6bff);
// Also colours the band on the drink can pictogram, so a change here reaches further than the
// buttons.
inline constexpr Color buttonRed = Color::hex(0xff4b4b);
inline constexpr Color buttonYellow = Color::hex(0xffc928);
inline constexpr Color buttonTeal = Color::hex(0x20c4c0);
inline constexpr Color panel = Color::hex(0xfff7e6);
inline constexpr Color panelEdge = Color::hex(0xffb84d);
inline constexpr Color wood = Color::hex(0xc98a4b);
inline constexpr Color woodDark = Color::hex(0x9a6331);
inline constexpr Color water = Color::hex(0x6ecbff);
inline constexpr Color waterDeep = Color::hex(0x2f9ee8);
inline constexpr Color grass = Color::hex(0x7ed957);
inline constexpr Color sky = Color::hex(0x9fe3ff);
inline constexpr Color sand = Color::hex(0xffe0a3);
inline constexpr Color tile = Color::hex(0xdff3f7);
inline constexpr Color tileLine = Color::hex(0xa9d8e3);
inline constexpr Color sunsetTop = Color::hex(0xff7e6b);
inline constexpr Color sunsetBottom = Color::hex(0xffd27a);
inline constexpr Color city = Color::hex(0x6a4c93);
inline constexpr Color forest = Color::hex(0x2e8b57);
inline constexpr Color roof = Color::hex(0x9aa3b5);
inline constexpr Color gold = Color::hex(0xffd43b);
inline constexpr Color flowerPetal = Color::hex(0xff7ac0);
inline constexpr Color flowerGrey = Color::hex(0xc9cdd6);
} // namespace palette

} // namespace assetgen
