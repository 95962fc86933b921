#include "preloader.h"

#include "director.h"
#include "heap.h"
#include "renderer.h"

#include <algorithm>
#include <ctime>

namespace eng {

namespace {

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

} // namespace

Preloader::Preloader(const std::vector<std::string>& images, const std::vector<std::string>& sounds,
                     const std::vector<std::string>& musics) {
    Director& director = Director::getInstance();
    const FileUtils& files = director.getFileUtils();
    TextureCache& cache = director.getTextureCache();
    for (const std::string& name : images) {
        ImageJob job{name, {}, 1, cache.getTextureForKey(name), false};
        if (!job.texture) {
            job.fullPath = files.fullPathForFilename(name);
            job.density = files.densityOfFile(job.fullPath);
            // A missing file is reported by finish(); a file named twice is decoded once.
            job.decode = !job.fullPath.empty() &&
                         std::none_of(images_.begin(), images_.end(), [&](const ImageJob& other) {
                             return other.decode && other.fullPath == job.fullPath;
                         });
        }
        images_.push_back(std::move(job));
    }
    Audio& audio = director.getAudio();
    for (const auto* list : {&sounds, &musics})
        for (const std::string& name : *list) {
            const bool music = list == &musics;
            sounds_.push_back({name, music, audio.decodeLater(name, music), nullptr});
        }
    const size_t count = std::thread::hardware_concurrency() >= 2 ? 2 : 1;
    workerCpuSeconds_.assign(count, 0);
    for (size_t index = 0; index < count; ++index)
        workers_.emplace_back([this, index, count] { work(index, count); });
}

Preloader::~Preloader() {
    join();
}

void Preloader::join() {
    for (std::thread& worker : workers_)
        if (worker.joinable())
            worker.join();
}

void Preloader::work(size_t index, size_t count) {
    const double started = threadCpuSeconds();
    for (size_t i = index; i < images_.size(); i += count)
        if (images_[i].decode)
            images_[i].texture = Texture::load(images_[i].fullPath, images_[i].density);
    // Sounds stay on one worker: the sound library is not known to decode on two at once.
    if (index == 0)
        for (SoundJob& job : sounds_)
            if (job.job)
                job.sound = job.job();
    workerCpuSeconds_[index] = threadCpuSeconds() - started;
}

Preloader::Counts Preloader::finish() {
    if (finished_)
        return counts_;
    finished_ = true;
    join();
    const double started = threadCpuSeconds();
    Director& director = Director::getInstance();
    TextureCache& cache = director.getTextureCache();
    for (ImageJob& job : images_) {
        // Pictures cached before (held by the job since) and missing files are the cache's to
        // answer, as they always are.
        TexturePtr tex = job.decode ? cache.addDecoded(job.name, job.fullPath, job.texture)
                                    : cache.addImage(job.name);
        if (tex) {
            ++counts_.images;
            textures_.push_back(std::move(tex));
        }
    }
    Audio& audio = director.getAudio();
    for (SoundJob& job : sounds_) {
        audio.adoptDecoded(job.name, job.music, std::move(job.sound));
        ++(job.music ? counts_.musics : counts_.sounds);
    }
    images_.clear();
    sounds_.clear();
    // The workers' decoding buffers are free now; their pages go back to the system.
    releaseFreeHeap();
    counts_.cpuSeconds = threadCpuSeconds() - started;
    for (double seconds : workerCpuSeconds_)
        counts_.cpuSeconds += seconds;
    return counts_;
}

} // namespace eng

namespace eng {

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
