#pragma once
// Pictures and sounds decoded on worker threads (two, where there are two cores to spare them
// a frame's time), so that a loading screen's frames keep coming while the next scene's files
// are read. The workers only read and decode; what they made enters the caches on the game
// thread, at moments the caller picks on the virtual clock.
//
// What the game does never depends on how fast the workers are. The game thread moves a
// schedule on by a share of work a frame (advance, takeIn): the files the schedule reaches are
// the same whoever decoded them.
//
// The game thread never waits for a worker: no lock is shared with them, and a worker that
// the system has switched out, however long, costs no frame. Each file is claimed by whoever
// starts it. Where the schedule reaches a picture a worker is on, the worker goes on as long
// as it stays a frame's share ahead; once it falls behind, the schedule asks it to hand its
// rows over after the band in hand and gives it a frame to do so; from the next frame on it
// goes on with what the worker handed over, or, where the worker has not answered, with a
// copy of its own. A sound a worker has not finished when the schedule passes it is decoded
// again here. Either way no frame does more than about two shares, and the first of the two
// to finish is kept. The workers run a little below the game thread's priority, never so low
// that other programs starve them. With no workers the game thread decodes every file itself.
#include "audio.h"
#include "texture.h"

#include <cstddef>
#include <functional>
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
        double cpuSeconds = 0; // processor time of the decoding and of the take-in
    };
    // The machine's choice of workers: two where it has two cores, else one; none where the
    // build has no threads.
    static constexpr int kMachineWorkers = -1;

    // Resolves the names on this thread and starts decoding what is not loaded yet; `workers`
    // 0 leaves every file to the game thread.
    Preloader(const std::vector<std::string>& images, const std::vector<std::string>& sounds,
              const std::vector<std::string>& musics, int workers = kMachineWorkers);
    // Lets the workers go, without waiting: each stops after the band it is on, and what was
    // not taken in is dropped.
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

    // For tests: called on a worker each time it is about to decode a piece of a file it has
    // claimed (a band of a picture's rows, a whole sound). Read when a preloader starts.
    static void setWorkerPause(std::function<void()> pause);

private:
    struct Job;
    struct Shared;
    // Moves the schedule on by `share`.
    void move(size_t share);
    // The game thread's part of a picture: about `pixels` more of it, or all the rest.
    void decodeHere(Job& job, size_t pixels, bool whole);
    void complete(Job& job);
    void takeInReached();
    void letWorkersGo();

    std::shared_ptr<Shared> shared_; // the files, shared with the workers
    std::vector<std::thread> workers_;
    size_t reached_ = 0;               // jobs the schedule has passed
    size_t takenIn_ = 0;               // of those, jobs in the caches
    std::vector<TexturePtr> textures_; // taken in, waiting for their upload
    size_t prepared_ = 0;
    double gameCpuSeconds_ = 0;
    bool finished_ = false;
    Counts counts_;
};

} // namespace eng
