#pragma once
// The heap of a program that decodes whole-screen pictures. By default malloc keeps what a
// left scene freed for later (a freed picture raises its threshold for giving big blocks
// pages of their own, and every loading thread gets an arena of its own), so the memory a
// visit holds only ever grows; these keep it at what the scene on screen uses.
namespace eng {

// Blocks of a picture's size get pages of their own, handed back as soon as they are freed,
// and the loading threads share two arenas. Call once at start, before any thread starts.
void keepHeapSmall();
// Hands back to the system the free pages malloc still holds (after a scene is left).
void releaseFreeHeap();

} // namespace eng
