/*
 * Loads a scene's files through one eng::Preloader, in a single call or in per-frame shares, and
 * both routes end by logging the same line of counts. A caller that spreads the work keeps the
 * returned preloader and passes it to takeInSomeResources until that returns true.
 */
#include "game/core/resources.h"

#include "game/core/game_log.h"

namespace G {

std::unique_ptr<eng::Preloader>
startLoadingResources(const AssetList& images, const AssetList& sounds, const AssetList& musics) {
    const std::vector<std::string> none;
    // An absent list counts as an empty one.
    return std::make_unique<eng::Preloader>(images.value_or(none), sounds.value_or(none),
                                            musics.value_or(none));
}

namespace {

void logLoaded(const eng::Preloader::Counts& counts) {
    gameLog("loaded %d images, %d sounds and %d musics in %.2f seconds", counts.images,
            counts.sounds, counts.musics, counts.cpuSeconds);
}

} // namespace

void finishLoadingResources(eng::Preloader& loading) {
    logLoaded(loading.finish());
}

bool takeInSomeResources(eng::Preloader& loading, size_t share) {
    if (!loading.takeIn(share))
        return false;
    logLoaded(loading.counts());
    return true;
}

void loadResources(const AssetList& images, const AssetList& sounds, const AssetList& musics) {
    finishLoadingResources(*startLoadingResources(images, sounds, musics));
}

} // namespace G
