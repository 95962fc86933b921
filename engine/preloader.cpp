#include "preloader.h"

#include "director.h"
#include "file_io.h"
#include "heap.h"
#include "image_header.h"
#include "picture_rows.h"
#include "renderer.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>

#ifdef __linux__
#include <sched.h>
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
[[maybe_unused]] constexpr int kWorkerNiceness = 19; // where SCHED_IDLE is refused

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

// The game thread comes first: the workers use the time it leaves, where the system lets a
// thread ask for that, else at a low priority.
void lowerThisThreadsPriority() {
#ifdef __linux__
    const sched_param none{};
    if (sched_setscheduler(pid_t(syscall(SYS_gettid)), SCHED_IDLE, &none) != 0)
        setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), kWorkerNiceness);
#endif
}

} // namespace

struct Preloader::Job {
    bool image = true, music = false;
    std::string name, fullPath;
    float density = 1;
    bool decode = false; // there is work: the file is neither loaded before nor missing
    size_t share = 0, reached = 0;
    std::atomic<int> state{Pending};
    // Set by the game thread when it decodes the rest of the picture itself.
    std::atomic<bool> wanted{false};
    std::mutex band; // held while a band of the picture's rows is decoded
    std::unique_ptr<PictureRows> rows;
    DecodeJob soundJob;
    DecodedSoundPtr sound;
    TexturePtr texture; // cached before, or decoded

    // With `band` held: decodes about `pixels` more of the picture; true, and marked decoded,
    // once it is whole.
    bool decodeSome(size_t pixels) {
        if (!rows)
            rows = std::make_unique<PictureRows>(fullPath, density);
        if (!rows->decode(pixels))
            return false;
        texture = rows->texture();
        rows.reset();
        state.store(Decoded, std::memory_order_release);
        return true;
    }
};

Preloader::Preloader(const std::vector<std::string>& images, const std::vector<std::string>& sounds,
                     const std::vector<std::string>& musics, int workers) {
    Director& director = Director::getInstance();
    const FileUtils& files = director.getFileUtils();
    TextureCache& cache = director.getTextureCache();
    for (const std::string& name : images) {
        auto job = std::make_unique<Job>();
        job->name = name;
        job->texture = cache.getTextureForKey(name);
        if (!job->texture) {
            job->fullPath = files.fullPathForFilename(name);
            job->density = files.densityOfFile(job->fullPath);
            // A missing file is reported by the take-in; a file named twice is decoded once.
            job->decode = !job->fullPath.empty() &&
                          std::none_of(jobs_.begin(), jobs_.end(), [&](const auto& other) {
                              return other->decode && other->fullPath == job->fullPath;
                          });
        }
        if (job->decode)
            job->share = pictureShare(job->fullPath);
        else
            job->state = Decoded;
        jobs_.push_back(std::move(job));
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
            if (!job->decode)
                job->state = Decoded;
            jobs_.push_back(std::move(job));
        }
    const size_t count = workers >= 0 ? size_t(workers) : machineWorkers();
    workerCpuSeconds_.assign(count, 0);
    for (size_t index = 0; index < count; ++index)
        workers_.emplace_back([this, index] { work(index); });
}

Preloader::~Preloader() {
    stopWorkers();
}

void Preloader::stopWorkers() {
    stopping_ = true;
    for (std::thread& worker : workers_)
        if (worker.joinable())
            worker.join();
}

void Preloader::work(size_t index) {
    lowerThisThreadsPriority();
    const double started = threadCpuSeconds();
    for (size_t i = nextForWorkers_++; i < jobs_.size() && !stopping_; i = nextForWorkers_++) {
        Job& job = *jobs_[i];
        int expected = Pending;
        if (!job.state.compare_exchange_strong(expected, Claimed))
            continue; // nothing to do, or the game thread has it
        if (job.image) {
            decodeOnWorker(job);
            continue;
        }
        {
            std::lock_guard<std::mutex> one(soundDecoding_);
            job.sound = job.soundJob();
        }
        job.state.store(Decoded, std::memory_order_release);
        job.state.notify_all();
    }
    workerCpuSeconds_[index] = threadCpuSeconds() - started;
}

void Preloader::decodeOnWorker(Job& job) {
    for (;;) {
        std::lock_guard<std::mutex> hold(job.band);
        if (job.wanted || stopping_ || job.decodeSome(kBandPixels))
            return; // done, or the game thread goes on with it
    }
}

// The game thread's share of a picture: what a worker decoded stays, the rest is decoded here.
void Preloader::decodeHere(Job& job, size_t pixels) {
    if (!job.image || job.state.load(std::memory_order_acquire) == Decoded)
        return;
    job.wanted = true;
    std::lock_guard<std::mutex> hold(job.band); // after the band a worker may be decoding
    if (job.state.load(std::memory_order_acquire) != Decoded)
        job.decodeSome(pixels);
}

// The schedule has passed the file: it is decoded now, here if nobody has. A sound a worker is
// decoding is waited for, being short.
void Preloader::complete(Job& job) {
    if (!job.decode)
        return;
    if (job.image) {
        decodeHere(job, std::numeric_limits<size_t>::max());
        return;
    }
    int expected = Pending;
    if (job.state.compare_exchange_strong(expected, Claimed)) {
        std::lock_guard<std::mutex> one(soundDecoding_);
        job.sound = job.soundJob();
        job.state.store(Decoded, std::memory_order_release);
    }
    job.state.wait(Claimed, std::memory_order_acquire);
}

void Preloader::move(size_t share) {
    const double started = threadCpuSeconds();
    while (reached_ < jobs_.size()) {
        Job& job = *jobs_[reached_];
        const size_t step = std::min(share, job.share - job.reached);
        if (step == 0 && job.reached < job.share)
            break; // no share left for it
        if (step > 0)
            decodeHere(job, step);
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
    for (; takenIn_ < reached_; ++takenIn_) {
        Job& job = *jobs_[takenIn_];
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
    if (takenIn_ < jobs_.size())
        return;
    finished_ = true;
    stopWorkers();
    jobs_.clear();
    // The decoding buffers are free now; their pages go back to the system.
    releaseFreeHeap();
    counts_.cpuSeconds = gameCpuSeconds_;
    for (double seconds : workerCpuSeconds_)
        counts_.cpuSeconds += seconds;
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
