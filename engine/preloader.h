#pragma once
// Pictures and sounds decoded on worker threads (two, where there are two cores to spare them
// a frame's time), so that a loading screen's frames keep
// coming while the next scene's files are read. The worker only reads and decodes; what it
// made enters the caches on the game thread, in finish(), at a moment the caller picks on the
// virtual clock. What the game does therefore never depends on how fast the worker was: only
// how long finish() waits for it does.
#include "audio.h"
#include "texture.h"

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace eng {

class Renderer;

class Preloader {
public:
    struct Counts {
        int images = 0, sounds = 0, musics = 0;
        double cpuSeconds = 0; // processor time of the decoding and of finish()
    };

    // Resolves the names on this thread and starts decoding what is not loaded yet.
    Preloader(const std::vector<std::string>& images, const std::vector<std::string>& sounds,
              const std::vector<std::string>& musics);
    // Waits for the worker; what it made and finish() did not take is dropped.
    ~Preloader();
    Preloader(const Preloader&) = delete;
    Preloader& operator=(const Preloader&) = delete;

    // Waits for the worker if it is still busy, then puts every picture into the texture cache
    // and every sound into the audio backend, as addImage, preloadEffect and preloadMusic would
    // have, in the order of the lists. Pictures the cache refuses are not counted; sounds and
    // musics are counted whether or not they load. Does its work once; later calls return the
    // same counts.
    Counts finish();
    // Uploads pictures finish() took in, about `bytes` of them (at least one) per call, so
    // that none is uploaded by the frame that first draws it. True when every one is done.
    bool prepareSome(Renderer& renderer, size_t bytes);

private:
    struct ImageJob {
        std::string name, fullPath;
        float density = 1;
        TexturePtr texture; // already cached, or decoded by the worker
        bool decode = false;
    };
    struct SoundJob {
        std::string name;
        bool music = false;
        DecodeJob job;
        DecodedSoundPtr sound;
    };
    // Worker `index` of `count` takes every count-th file from its index on.
    void work(size_t index, size_t count);
    void join();

    std::vector<ImageJob> images_;
    std::vector<SoundJob> sounds_;
    std::vector<TexturePtr> textures_; // taken in, waiting for their upload
    size_t prepared_ = 0;
    std::vector<std::thread> workers_;
    std::vector<double> workerCpuSeconds_;
    bool finished_ = false;
    Counts counts_;
};

} // namespace eng
