#pragma once
// Pictures and sounds decoded on worker threads (two, where there are two cores to spare them
// a frame's time), so that a loading screen's frames keep coming while the next scene's files
// are read. The workers only read and decode; what they made enters the caches on the game
// thread, at moments the caller picks on the virtual clock.
//
// What the game does never depends on how fast the workers are. The game thread moves a
// schedule on by a share of work a frame (advance, takeIn): the files the schedule reaches are
// the same whoever decoded them. Pictures are decoded a band of rows at a time; where the
// workers have not finished one the schedule reaches, the game thread takes it over after the
// band in hand and decodes its share of the rest itself, so that no frame waits for a worker
// for longer than a band, nor does more than its share. The workers run at a lower priority
// than the game thread.
#include "audio.h"
#include "texture.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng {

class PictureRows;
class Renderer;

class Preloader {
public:
    struct Counts {
        int images = 0, sounds = 0, musics = 0;
        double cpuSeconds = 0; // processor time of the decoding and of the take-in
    };
    // The machine's choice of workers: two where it has two cores, else one; none where the
    // build has no threads.
    static constexpr int kMachineWorkers = -1;

    // Resolves the names on this thread and starts decoding what is not loaded yet; `workers`
    // 0 leaves every file to the game thread.
    Preloader(const std::vector<std::string>& images, const std::vector<std::string>& sounds,
              const std::vector<std::string>& musics, int workers = kMachineWorkers);
    // Stops the workers after the file each is decoding; what was not taken in is dropped.
    ~Preloader();
    Preloader(const Preloader&) = delete;
    Preloader& operator=(const Preloader&) = delete;

    // Moves the schedule on by `share`, about that many pixels of decoding (a sound counts as
    // a picture of a quarter of a million pixels; a file loaded before or missing, as none):
    // what it reaches is decoded, here where no worker has done it, and waits to be taken in.
    void advance(size_t share);
    // advance(share), then takes into the caches, in the order of the lists, every file the
    // schedule has reached, as addImage, preloadEffect and preloadMusic would have. True once
    // every file is in; counts() then says how many. Pictures the cache refuses are not
    // counted; sounds and musics are counted whether or not they load.
    bool takeIn(size_t share);
    // Takes the rest in at once, decoding here what the workers have not finished. Does its
    // work once; later calls return the same counts.
    Counts finish();
    const Counts& counts() const { return counts_; }
    // Uploads pictures the take-in took, about `bytes` of them (at least one) per call, so
    // that none is uploaded by the frame that first draws it. True when every one is done.
    bool prepareSome(Renderer& renderer, size_t bytes);

private:
    enum State : int { Pending, Claimed, Decoded };
    struct Job;
    // Worker `index` takes the next file nobody has taken, in the order of the lists.
    void work(size_t index);
    void decodeOnWorker(Job& job);
    // Moves the schedule on by `share`.
    void move(size_t share);
    void decodeHere(Job& job, size_t pixels);
    void complete(Job& job);
    void takeInReached();
    void stopWorkers();

    std::vector<std::unique_ptr<Job>> jobs_;
    std::atomic<size_t> nextForWorkers_{0};
    std::atomic<bool> stopping_{false};
    std::mutex soundDecoding_;         // the sound library is not known to decode on two at once
    size_t reached_ = 0;               // jobs the schedule has passed
    size_t takenIn_ = 0;               // of those, jobs in the caches
    std::vector<TexturePtr> textures_; // taken in, waiting for their upload
    size_t prepared_ = 0;
    std::vector<std::thread> workers_;
    std::vector<double> workerCpuSeconds_;
    double gameCpuSeconds_ = 0;
    bool finished_ = false;
    Counts counts_;
};

} // namespace eng
