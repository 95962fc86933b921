#include "preloader.h"

#include "director.h"
#include "file_io.h"
#include "heap.h"
#include "image_header.h"
#include "log.h"
#include "picture_rows.h"
#include "renderer.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <mutex>

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace eng {

namespace {

constexpr size_t kSoundShare = size_t(1) << 18;
// The rows a worker decodes before it lets the game thread take a picture over: about a
// millisecond's work.
constexpr size_t kBandPixels = size_t(1) << 16;
constexpr size_t kHeaderBytes = 4096;
// Weighs about a third of the game thread where the two share a core.
[[maybe_unused]] constexpr int kWorkerNiceness = 5;

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Two workers where there are two cores to spare them, else one; none in a build without
// threads (a page served without cross-origin isolation), where the game thread decodes every
// share itself.
size_t machineWorkers() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return 0;
#else
    return std::thread::hardware_concurrency() >= 2 ? 2 : 1;
#endif
}

// A picture's share of the schedule: its pixels, as its header declares them; a file whose
// header says nothing readable counts a pixel a byte.
size_t pictureShare(const std::string& fullPath) {
    if (!file_io::regularFileSize(fullPath, file_io::kMaxPictureBytes))
        return 1; // not read at all: its loader says why
    std::ifstream in(fullPath, std::ios::binary);
    std::string head(kHeaderBytes, '\0');
    in.read(head.data(), std::streamsize(head.size()));
    head.resize(size_t(std::max<std::streamsize>(0, in.gcount())));
    if (const std::optional<DeclaredSize> size = declaredImageSize(head))
        return size_t(size->width) * size_t(size->height);
    std::error_code unknown;
    const std::uintmax_t bytes = std::filesystem::file_size(fullPath, unknown);
    return unknown ? 1 : std::max<size_t>(1, size_t(bytes));
}

// The game thread comes first, but other programs must not starve the workers either: a
// nice level shares the processor by weight, never leaving a runnable thread out.
void lowerThisThreadsPriority() {
#ifdef __linux__
    setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), kWorkerNiceness);
#endif
}

std::function<void()>& workerPause() {
    static std::function<void()> pause;
    return pause;
}

// Who has a file: nobody yet, a worker, a worker that has finished it or handed its rows
// over, or the game thread. A worker's result is published by its move out of Worker.
enum State : int { Pending, Worker, Decoded, Parked, Game };

} // namespace

struct Preloader::Job {
    // Set before the workers start.
    bool image = true, music = false;
    std::string name, fullPath;
    float density = 1;
    bool decode = false; // there is work: the file is neither loaded before nor missing
    size_t share = 0;
    DecodeJob soundJob;

    std::atomic<int> state{Pending};
    std::atomic<bool> wanted{false}; // the game thread asks the worker for its rows
    std::atomic<size_t> progress{0}; // pixels the worker has decoded, at least
    // Written by the worker before it leaves Worker, read by the game thread after.
    std::unique_ptr<PictureRows> parked;
    TexturePtr workerTexture;
    DecodedSoundPtr workerSound;

    // The game thread's own.
    size_t reached = 0;
    bool askedOn = false; // the schedule asked the worker in an earlier frame
    bool whole = false;   // texture (or sound) is final
    std::unique_ptr<PictureRows> rows;
    TexturePtr texture; // cached before, or decoded
    DecodedSoundPtr sound;

    // Moves the file from Worker to `to`; false when the game thread took it first.
    bool leaveWorker(int to) {
        int expected = Worker;
        return state.compare_exchange_strong(expected, to, std::memory_order_acq_rel);
    }
};

struct Preloader::Shared {
    std::vector<std::unique_ptr<Job>> jobs;
    std::atomic<size_t> next{0};
    std::atomic<bool> stopping{false};
    std::mutex soundDecoding; // the workers decode one sound at a time
    std::atomic<long long> workerCpuNanos{0};
    std::unique_ptr<std::atomic<bool>[]> exited;
    std::function<void()> pause;

    void work(size_t index);
    void decodePicture(Job& job);
    void decodeSound(Job& job);
};

void Preloader::setWorkerPause(std::function<void()> pause) {
    workerPause() = std::move(pause);
}

Preloader::Preloader(const std::vector<std::string>& images, const std::vector<std::string>& sounds,
                     const std::vector<std::string>& musics, int workers)
    : shared_(std::make_shared<Shared>()) {
    Director& director = Director::getInstance();
    const FileUtils& files = director.getFileUtils();
    TextureCache& cache = director.getTextureCache();
    std::vector<std::unique_ptr<Job>>& jobs = shared_->jobs;
    for (const std::string& name : images) {
        auto job = std::make_unique<Job>();
        job->name = name;
        job->texture = cache.getTextureForKey(name);
        if (!job->texture) {
            job->fullPath = files.fullPathForFilename(name);
            job->density = files.densityOfFile(job->fullPath);
            // A missing file is reported by the take-in; a file named twice is decoded once.
            job->decode = !job->fullPath.empty() &&
                          std::none_of(jobs.begin(), jobs.end(), [&](const auto& other) {
                              return other->decode && other->fullPath == job->fullPath;
                          });
        }
        if (job->decode)
            job->share = pictureShare(job->fullPath);
        else
            job->whole = true;
        jobs.push_back(std::move(job));
    }
    Audio& audio = director.getAudio();
    for (const auto* list : {&sounds, &musics})
        for (const std::string& name : *list) {
            auto job = std::make_unique<Job>();
            job->image = false;
            job->music = list == &musics;
            job->name = name;
            job->soundJob = audio.decodeLater(name, job->music);
            job->decode = bool(job->soundJob);
            job->share = job->decode ? kSoundShare : 0;
            job->whole = !job->decode;
            jobs.push_back(std::move(job));
        }
    for (auto& job : jobs)
        if (!job->decode)
            job->state = Game; // nothing for a worker
    const size_t count = workers >= 0 ? size_t(workers) : machineWorkers();
    shared_->pause = workerPause();
    shared_->exited = std::make_unique<std::atomic<bool>[]>(count);
    for (size_t index = 0; index < count; ++index)
        workers_.emplace_back([shared = shared_, index] { shared->work(index); });
}

Preloader::~Preloader() {
    letWorkersGo();
}

// A worker that has left is joined; one still on a band finishes it on its own, holding the
// files it works on, and is not waited for.
void Preloader::letWorkersGo() {
    if (!shared_)
        return;
    shared_->stopping = true;
    for (size_t i = 0; i < workers_.size(); ++i) {
        if (shared_->exited[i])
            workers_[i].join();
        else
            workers_[i].detach();
    }
    workers_.clear();
}

void Preloader::Shared::work(size_t index) {
    lowerThisThreadsPriority();
    for (size_t i = next++; i < jobs.size() && !stopping; i = next++) {
        Job& job = *jobs[i];
        int expected = Pending;
        if (!job.state.compare_exchange_strong(expected, Worker, std::memory_order_acq_rel))
            continue; // nothing to do, or the game thread has it
        const double started = threadCpuSeconds();
        if (job.image)
            decodePicture(job);
        else
            decodeSound(job);
        workerCpuNanos += (long long)((threadCpuSeconds() - started) * 1e9);
    }
    exited[index] = true;
}

// What the worker's copy says (a broken file) is heard only where its copy is kept.
void Preloader::Shared::decodePicture(Job& job) {
    LogHold says;
    auto rows = std::make_unique<PictureRows>(job.fullPath, job.density);
    for (;;) {
        if (pause)
            pause();
        if (stopping || job.state.load(std::memory_order_acquire) != Worker)
            return; // the game thread has its own copy
        if (job.wanted.load(std::memory_order_acquire)) {
            job.parked = std::move(rows);
            if (job.leaveWorker(Parked))
                says.pass();
            else
                job.parked.reset();
            return;
        }
        const bool done = rows->decode(kBandPixels);
        job.progress.fetch_add(kBandPixels, std::memory_order_relaxed);
        if (done) {
            job.workerTexture = rows->texture();
            if (job.leaveWorker(Decoded))
                says.pass();
            else
                job.workerTexture.reset();
            return;
        }
    }
}

void Preloader::Shared::decodeSound(Job& job) {
    if (pause)
        pause();
    std::lock_guard<std::mutex> one(soundDecoding);
    LogHold says;
    if (stopping || job.state.load(std::memory_order_acquire) != Worker)
        return;
    job.workerSound = job.soundJob();
    if (job.leaveWorker(Decoded))
        says.pass();
    else
        job.workerSound.reset();
}

// Whatever the worker on the picture does meanwhile, this never waits for it: a worker that
// has not handed its rows over a frame after it was asked is left to finish for nothing.
void Preloader::decodeHere(Job& job, size_t pixels, bool whole) {
    if (job.whole)
        return;
    int state = job.state.load(std::memory_order_acquire);
    if (state == Pending &&
        job.state.compare_exchange_strong(state, Game, std::memory_order_acq_rel))
        state = Game;
    if (state == Worker) {
        // A worker a frame's share ahead of the schedule is left to go on: the picture is
        // whole before the schedule's last share of it, or the worker was asked before.
        const size_t ahead = job.reached + 2 * pixels;
        if (!whole && !job.askedOn && job.progress.load(std::memory_order_relaxed) >= ahead)
            return;
        if (!whole && !job.askedOn) {
            job.wanted.store(true, std::memory_order_release);
            job.askedOn = true;
            return;
        }
        if (job.leaveWorker(Game))
            state = Game;
        else
            state = job.state.load(std::memory_order_acquire); // finished or handed over just now
    }
    if (state == Decoded) {
        job.texture = std::move(job.workerTexture);
        job.rows.reset();
        job.whole = true;
        return;
    }
    if (state == Parked) {
        job.rows = std::move(job.parked);
        job.state.store(Game, std::memory_order_relaxed);
    }
    if (!job.rows)
        job.rows = std::make_unique<PictureRows>(job.fullPath, job.density);
    if (job.rows->decode(whole ? std::numeric_limits<size_t>::max() : pixels)) {
        job.texture = job.rows->texture();
        job.rows.reset();
        job.whole = true;
    }
}

// The schedule has passed the file: it is decoded now, here if no worker has finished it.
void Preloader::complete(Job& job) {
    if (job.whole)
        return;
    if (job.image) {
        decodeHere(job, 0, true);
        return;
    }
    for (int state = job.state.load(std::memory_order_acquire);;) {
        if (state == Decoded) {
            job.sound = std::move(job.workerSound);
            break;
        }
        if (job.state.compare_exchange_weak(state, Game, std::memory_order_acq_rel)) {
            job.sound = job.soundJob(); // a worker on it drops its copy
            break;
        }
    }
    job.whole = true;
}

void Preloader::move(size_t share) {
    const double started = threadCpuSeconds();
    const std::vector<std::unique_ptr<Job>>& jobs = shared_->jobs;
    while (reached_ < jobs.size()) {
        Job& job = *jobs[reached_];
        const size_t step = std::min(share, job.share - job.reached);
        if (step == 0 && job.reached < job.share)
            break; // no share left for it
        if (step > 0 && job.image)
            decodeHere(job, step, false);
        job.reached += step;
        share -= step;
        if (job.reached < job.share)
            break;
        complete(job);
        ++reached_;
    }
    gameCpuSeconds_ += threadCpuSeconds() - started;
}

void Preloader::advance(size_t share) {
    if (!finished_)
        move(share);
}

void Preloader::takeInReached() {
    const double started = threadCpuSeconds();
    Director& director = Director::getInstance();
    TextureCache& cache = director.getTextureCache();
    Audio& audio = director.getAudio();
    const std::vector<std::unique_ptr<Job>>& jobs = shared_->jobs;
    for (; takenIn_ < reached_; ++takenIn_) {
        Job& job = *jobs[takenIn_];
        if (job.image) {
            // Pictures cached before (held by the job since) and missing files are the
            // cache's to answer, as they always are.
            TexturePtr tex = job.decode ? cache.addDecoded(job.name, job.fullPath, job.texture)
                                        : cache.addImage(job.name);
            job.texture.reset();
            if (tex) {
                ++counts_.images;
                textures_.push_back(std::move(tex));
            }
        } else {
            audio.adoptDecoded(job.name, job.music, std::move(job.sound));
            ++(job.music ? counts_.musics : counts_.sounds);
        }
    }
    gameCpuSeconds_ += threadCpuSeconds() - started;
    if (takenIn_ < jobs.size())
        return;
    finished_ = true;
    letWorkersGo();
    counts_.cpuSeconds = gameCpuSeconds_ + double(shared_->workerCpuNanos) / 1e9;
    shared_.reset();
    // The decoding buffers are free now; their pages go back to the system.
    releaseFreeHeap();
}

bool Preloader::takeIn(size_t share) {
    if (finished_)
        return true;
    move(share);
    takeInReached();
    return finished_;
}

Preloader::Counts Preloader::finish() {
    if (!finished_) {
        move(std::numeric_limits<size_t>::max());
        takeInReached();
    }
    return counts_;
}

bool Preloader::prepareSome(Renderer& renderer, size_t bytes) {
    size_t done = 0;
    while (prepared_ < textures_.size() && (done == 0 || done < bytes)) {
        const Texture& tex = *textures_[prepared_++];
        renderer.prepareTexture(tex);
        done += tex.image().rgba.size() + 1;
    }
    if (prepared_ < textures_.size())
        return false;
    textures_.clear(); // the cache holds them from here on
    prepared_ = 0;
    return true;
}

} // namespace eng
