#pragma once
// Tags by which the spa finds the parts of its scene. Other code (tests, the check list's
// helpers) looks parts up by these numbers, so they never change.

namespace spaTags {

inline constexpr int Model = 59;
inline constexpr int pupilla = 85;
inline constexpr int ClosedEye = 30;
inline constexpr int blinkEye = 31;
inline constexpr int DirtyEarsL = 60;
inline constexpr int FaceExpressionDefault = 80;
inline constexpr int FaceExpressionLaugh = 81;
inline constexpr int FaceExpressionHate = 82;
inline constexpr int FaceExpressionDefault1 = 212;
inline constexpr int FaceExpressionLaugh1 = 210;
inline constexpr int FaceExpressionHate1 = 211;
inline constexpr int Dust = 55;
inline constexpr int Wax = 56;
inline constexpr int ScratchDirt = 44;
inline constexpr int ScratchMud = 49;
inline constexpr int ScratchWheels = 39;
inline constexpr int ScratchHurt = 48;
inline constexpr int ScratchYellowteeth = 50;
inline constexpr int ScratchTeethMask = 51;
inline constexpr int ScratchWax = 41;
inline constexpr int Broom = 52;
inline constexpr int tyre[3] = {300, 301, 302};
inline constexpr int Particles = 89;
inline constexpr int staticTray = 100;
inline constexpr int ScreenDarkLayer = 200;
inline constexpr int ProgressBarBg = 311;
inline constexpr int ProgressBar = 310;

// Parts without a key of their own.
inline constexpr int Background = 0;
inline constexpr int EyeWhites = 0;
inline constexpr int GroundShadow = 10;
inline constexpr int Brow = 11;
// A tin held by the tweezers, and things standing on the tray.
inline constexpr int HeldTin = 10010;
inline constexpr int TrayItem = 10;

} // namespace spaTags
