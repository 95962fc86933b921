// Pictures and sounds decoded on the preloading worker enter the caches as if the game thread
// had loaded them, with the same answers for missing and broken files.
#include "engine/director.h"
#include "engine/preloader.h"
#include "tests/support/render_fixture.h"

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>

namespace {

using namespace eng;

class Preloading : public bwtest::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        auto audio = std::make_unique<RecordingAudio>();
        recording = audio.get();
        director().setAudio(std::move(audio));
        std::filesystem::create_directories(dir / "art-2x");
        ASSERT_TRUE(solid(40, 20, {0, 0, 255, 255}).savePNG((dir / "art-2x/wide.png").string()));
        ASSERT_TRUE(solid(8, 8, {0, 255, 0, 128}).savePNG((dir / "small.png").string()));
        writeFile("broken.png", "not a picture");
        director().getFileUtils().setSearchPaths({"art-2x"});
        director().getFileUtils().setSearchPathDensity("art-2x", 2);
    }
    RecordingAudio* recording = nullptr;
};

TEST_F(Preloading, PicturesAndSoundsEnterTheCachesAsTheGameThreadWouldLoadThem) {
    Preloader loading({"wide.png", "small.png", "missing.png", "broken.png", "wide.png"},
                      {"a.mp3", "b.mp3"}, {"m.mp3"});
    const Preloader::Counts counts = loading.finish();
    EXPECT_EQ(counts.images, 3); // the two pictures, one of them named twice
    EXPECT_EQ(counts.sounds, 2);
    EXPECT_EQ(counts.musics, 1);
    TextureCache& cache = director().getTextureCache();
    const TexturePtr wide = cache.addImage("wide.png");
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->getContentSize(), Size(20, 10));
    EXPECT_TRUE(wide->isOpaque());
    EXPECT_FALSE(cache.addImage("small.png")->isOpaque());
    // Nothing was decoded on this thread, and the failures are not tried again.
    EXPECT_FALSE(cache.addImage("missing.png"));
    EXPECT_FALSE(cache.addImage("broken.png"));
    EXPECT_TRUE(cache.decodedHere().empty());
    EXPECT_EQ(linesMentioning("missing image file missing.png"), 1u);
    EXPECT_EQ(linesMentioning("cannot decode"), 1u);
    std::vector<std::string> preloaded;
    for (const auto& e : recording->events)
        preloaded.push_back(e.op + " " + e.file);
    EXPECT_EQ(preloaded, (std::vector<std::string>{"preloadEffect a.mp3", "preloadEffect b.mp3",
                                                   "preloadMusic m.mp3"}));
    EXPECT_EQ(loading.finish().images, 3); // a second call changes nothing
}

TEST_F(Preloading, APictureCachedBeforeIsKeptThroughAClearOfUnusedPictures) {
    TextureCache& cache = director().getTextureCache();
    const Texture* before = cache.addImage("small.png").get();
    Preloader loading({"small.png"}, {}, {});
    cache.removeUnusedTextures();
    EXPECT_EQ(loading.finish().images, 1);
    EXPECT_EQ(cache.getTextureForKey("small.png").get(), before);
    EXPECT_EQ(cache.decodedHere().size(), 1u);
}

// Which pictures are in the cache after each frame's share is the same whatever the workers
// did meanwhile: none at all, or as many as they managed.
TEST_F(Preloading, EachShareTakesInTheSamePicturesWhateverTheWorkersDid) {
    const std::vector<std::string> names{"wide.png", "small.png", "missing.png", "broken.png"};
    const auto takeInSteps = [&](int workers) {
        std::vector<std::vector<std::string>> steps;
        {
            Preloader loading(names, {"a.mp3"}, {}, workers);
            for (bool done = false; !done && steps.size() < 20;) {
                done = loading.takeIn(300); // the wide picture is 800 pixels
                std::vector<std::string> cached;
                for (const std::string& name : names)
                    if (director().getTextureCache().getTextureForKey(name))
                        cached.push_back(name);
                steps.push_back(cached);
            }
            EXPECT_EQ(loading.counts().images, 2);
            EXPECT_EQ(loading.counts().sounds, 1);
        }
        director().getTextureCache().removeUnusedTextures();
        return steps;
    };
    const std::vector<std::vector<std::string>> alone = takeInSteps(0);
    // 300 pixels a share: the wide picture comes with the third, the small one (64 pixels)
    // with it; the missing file, the broken one (13 bytes) and the sound (nothing to decode
    // for this audio) take little or no share.
    using Names = std::vector<std::string>;
    EXPECT_EQ(alone[0], Names{});
    EXPECT_EQ(alone[1], Names{});
    EXPECT_EQ(alone[2], (Names{"wide.png", "small.png"}));
    EXPECT_EQ(takeInSteps(Preloader::kMachineWorkers), alone);
    EXPECT_TRUE(director().getTextureCache().decodedHere().empty());
    EXPECT_EQ(linesMentioning("cannot decode"), 2u); // the broken file, once a run
}

// Sounds that decode on whichever thread asks, as the mixer's do.
class DecodingAudio : public RecordingAudio {
public:
    DecodeJob decodeLater(const std::string&, bool) override {
        return [] { return std::make_unique<DecodedSound>(); };
    }
    void adoptDecoded(const std::string& file, bool music, DecodedSoundPtr sound) override {
        adopted.push_back(file + (sound ? " decoded" : " not decoded"));
        Audio::adoptDecoded(file, music, std::move(sound));
    }
    std::vector<std::string> adopted;
};

// Holds the first worker that reaches it still until released (or a minute has gone, which
// only a game thread waiting for the worker would let happen).
struct Hold {
    std::mutex mutex;
    std::condition_variable changed;
    bool holding = false, released = false, timedOut = false;

    void pause() {
        std::unique_lock<std::mutex> lock(mutex);
        if (holding || released)
            return;
        holding = true;
        changed.notify_all();
        timedOut = !changed.wait_for(lock, std::chrono::minutes(1), [this] { return released; });
    }
    void waitUntilHolding() {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this] { return holding; });
    }
    void release() {
        std::lock_guard<std::mutex> lock(mutex);
        released = true;
        changed.notify_all();
    }
};

// The system may switch a worker out in the middle of any file for as long as it likes: the
// game thread finishes the take-in by itself, over the same frames as with no worker at all.
TEST_F(Preloading, AWorkerHeldStillInTheMiddleOfAFileStallsNoFrame) {
    auto audio = std::make_unique<DecodingAudio>();
    DecodingAudio& sounds = *audio;
    director().setAudio(std::move(audio));
    struct Case {
        const char* held;
        std::vector<std::string> images, sounds;
        size_t share; // a frame's: the wide picture is 800 pixels, a sound 2^18
    };
    const Case cases[] = {{"a picture", {"wide.png", "small.png"}, {}, 300},
                          {"a sound", {}, {"a.mp3", "b.mp3"}, size_t(1) << 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        const auto takeInSteps = [&](int workers, const std::shared_ptr<Hold>& hold) {
            if (hold)
                Preloader::setWorkerPause([hold] { hold->pause(); });
            std::vector<size_t> cachedAfterEachFrame;
            {
                Preloader loading(c.images, c.sounds, {}, workers);
                Preloader::setWorkerPause(nullptr);
                if (hold)
                    hold->waitUntilHolding(); // the worker has claimed the first file
                for (bool done = false; !done && cachedAfterEachFrame.size() < 20;) {
                    done = loading.takeIn(c.share);
                    cachedAfterEachFrame.push_back(loading.counts().images +
                                                   loading.counts().sounds);
                }
                EXPECT_EQ(loading.counts().images, int(c.images.size()));
                EXPECT_EQ(loading.counts().sounds, int(c.sounds.size()));
            }
            director().getTextureCache().removeUnusedTextures();
            return cachedAfterEachFrame;
        };
        const std::vector<size_t> alone = takeInSteps(0, nullptr);
        sounds.adopted.clear();
        auto hold = std::make_shared<Hold>();
        EXPECT_EQ(takeInSteps(1, hold), alone);
        {
            std::lock_guard<std::mutex> lock(hold->mutex);
            EXPECT_FALSE(hold->released || hold->timedOut) << "the game thread waited for it";
        }
        hold->release();
        for (const std::string& sound : c.sounds)
            EXPECT_NE(std::find(sounds.adopted.begin(), sounds.adopted.end(), sound + " decoded"),
                      sounds.adopted.end());
    }
}

TEST_F(Preloading, UploadsComeInSlicesUntilEveryPictureIsDone) {
    Preloader loading({"wide.png", "small.png"}, {}, {});
    loading.finish();
    EXPECT_FALSE(loading.prepareSome(*renderer, 1)); // one picture at least per call
    EXPECT_TRUE(loading.prepareSome(*renderer, 1));
    EXPECT_TRUE(loading.prepareSome(*renderer, 1));
}

} // namespace
