/*
 * Draws a node into an offscreen canvas on the calling thread, then encodes and writes it on a
 * background thread. The result comes back through the main thread queue, which must keep being
 * drained for the callback to run.
 */
#include "game/core/snapshot.h"

#include "engine/background_work.h"
#include "engine/director.h"
#include "engine/render_target.h"
#include "game/core/device_profile.h"
#include "game/core/game_log.h"
#include "game/core/main_thread_queue.h"

#include <cmath>
#include <memory>

namespace G {

void saveImageFile(eng::Node& node, const std::string& name, ImageSaved saved) {
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name == "..") {
        gameLog("saveImageFile: \"%s\" is not a file name", name.c_str());
        // Posted even on this early refusal, so the callback does not run inside the call.
        mainThreadQueue().post([saved] { saved(std::nullopt); });
        return;
    }
    // With a factor of 0.5, a canvas 1136 wide gives 2272 pixels and the node is drawn at scale 2.
    const int width = int(std::lround(canvasSize.width / canvasScaleFactor));
    const int height = int(std::lround(canvasSize.height / canvasScaleFactor));
    eng::RenderTexture canvas(width, height);
    canvas.clear({0, 0, 0, 255});

    const float scaleX = node.getScaleX(), scaleY = node.getScaleY();
    const eng::Vec2 position = node.getPosition();
    node.setScale(1 / canvasScaleFactor);
    node.setPosition(float(width) / 2, float(height) / 2);
    canvas.draw(node, eng::Affine::identity());
    node.setScale(scaleX, scaleY);
    node.setPosition(position);

    const std::string path = eng::Director::getInstance().getFileUtils().getWritablePath() + name;
    // Shared, so copying the lambda copies a pointer and not the pixels.
    auto picture = std::make_shared<const eng::Image>(canvas.takePixels());
    eng::runInBackground([picture, path, saved] {
        const bool written = picture->saveJPEG(path);
        mainThreadQueue().post([written, path, saved] {
            saved(written ? std::optional<std::string>(path) : std::nullopt);
        });
    });
}

} // namespace G
