#pragma once
// The panels the spa shows over the salon: the splash of mud that greets the player, the
// story board of the chosen car, the slide-in presenter that shows such panels, and the two
// item pickers (pajamas and shower caps).
#include "game/ui/layer.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace config_spa {

inline constexpr int DARK_LAYER_TAG = 1001011;

// The mud splash on parent (nothing without parent). onDone, when given, is called 2.5 s
// after the third splat has started to run off, and the mud layer goes 8 s after that start.
void createStartPageMud(Layer* parent, std::function<void()> onDone = {});

using CloseFunction = std::function<void()>;
using PanelMaker = std::function<LayerPtr(CloseFunction close)>;

// Slides the panel that makePanel returns in from the right. bannerFlag (when absent: whether
// a banner shows now) hides the banner while the panel is up; dim puts the dark layer under
// it; onClosed runs once the panel is gone; autoCloseAfter > 0 closes it by itself; with
// tapCloses a tap anywhere on the panel or the dark layer closes it. From the moment it
// closes, the panel and its dark layer take no touches and the dark layer is gone.
void showMove(const PanelMaker& makePanel, Layer* parent, std::optional<bool> bannerFlag, bool dim,
              std::function<void()> onClosed = {}, float autoCloseAfter = 0,
              bool tapCloses = false);

// The chosen car's story board picture: "spa/storyboard/%d.png" with the car number.
std::string storyPicture();
// The chosen car's story board, closing by itself after 6 s, or at a tap anywhere: a child who
// touches the screen wants to play. image defaults to storyPicture().
void showStory(Layer* parent, const std::string& image = {});

using PickCallback = std::function<void(int item)>;
// Picker panels for showMove; onPicked receives the chosen item's number.
LayerPtr createPajamas(CloseFunction close, PickCallback onPicked = {});
LayerPtr createShowerCap(CloseFunction close, PickCallback onPicked = {});

} // namespace config_spa
