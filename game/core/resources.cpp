#include "game/core/resources.h"

#include "engine/director.h"
#include "game/core/game_log.h"

#include <ctime>

namespace G {

void loadResources(const AssetList& images, const AssetList& sounds, const AssetList& musics) {
    const std::clock_t started = std::clock();
    auto& director = eng::Director::getInstance();
    int imageCount = 0, soundCount = 0, musicCount = 0;
    if (images)
        for (const auto& name : *images)
            if (director.getTextureCache().addImage(name))
                ++imageCount;
    if (sounds)
        for (const auto& name : *sounds) {
            director.getAudio().preloadEffect(name);
            ++soundCount;
        }
    if (musics)
        for (const auto& name : *musics) {
            director.getAudio().preloadMusic(name);
            ++musicCount;
        }
    const double seconds = double(std::clock() - started) / CLOCKS_PER_SEC;
    gameLog("loaded %d images, %d sounds and %d musics in %.2f seconds", imageCount, soundCount,
            musicCount, seconds);
}

} // namespace G
