/*
 * Renders one node into an offscreen canvas and writes it out as a JPEG, after refusing names that
 * would lead out of the writable folder.
 */
#include "game/core/snapshot.h"

#include "engine/director.h"
#include "engine/render_target.h"
#include "game/core/device_profile.h"
#include "game/core/game_log.h"

#include <cmath>

namespace G {

std::optional<std::string> saveImageFile(eng::Node& node, const std::string& name) {
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name == "..") {
        gameLog("saveImageFile: \"%s\" is not a file name", name.c_str());
        return std::nullopt;
    }
    // Dividing by the scale factor turns canvas units into pixels: 1024 units at a factor of 0.5
    // give 2048 pixels, and the node is drawn at scale 2.
    const int width = int(std::lround(canvasSize.width / canvasScaleFactor));
    const int height = int(std::lround(canvasSize.height / canvasScaleFactor));
    eng::RenderTexture canvas(width, height);
    canvas.clear({0, 0, 0, 255});

    const float scaleX = node.getScaleX(), scaleY = node.getScaleY();
    const eng::Vec2 position = node.getPosition();
    node.setScale(1 / canvasScaleFactor);
    node.setPosition(float(width) / 2, float(height) / 2);
    canvas.draw(node, eng::Affine::identity());
    // Put back before the saving, so a failed write leaves the node as it was too.
    node.setScale(scaleX, scaleY);
    node.setPosition(position);

    const std::string path = eng::Director::getInstance().getFileUtils().getWritablePath() + name;
    if (!canvas.saveJPEG(path))
        return std::nullopt;
    return path;
}

} // namespace G
