// MP3 files decoded as the game's mixer decodes them: gapless, so the encoder's delay and
// padding are gone and a loop's seam is heard as it will be played.
#pragma once

#include "wav.hpp"

#include <filesystem>
#include <mpg123.h>
#include <stdexcept>

namespace assetgen::test {

inline Pcm decodeMp3(const std::filesystem::path& file) {
    static const int initialised = mpg123_init();
    (void)initialised;
    mpg123_handle* h = mpg123_new(nullptr, nullptr);
    if (h == nullptr) {
        throw std::runtime_error("no MP3 decoder");
    }
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0);
    Pcm pcm;
    if (mpg123_open(h, file.c_str()) != MPG123_OK) {
        mpg123_delete(h);
        throw std::runtime_error("cannot open " + file.string());
    }
    long rate = 0;
    int channels = 0, encoding = 0;
    mpg123_getformat(h, &rate, &channels, &encoding);
    mpg123_format_none(h);
    mpg123_format(h, rate, MPG123_MONO, MPG123_ENC_SIGNED_16);
    pcm.rate = static_cast<int>(rate);
    short buffer[4096];
    std::size_t got = 0;
    int rc = MPG123_OK;
    while ((rc = mpg123_read(h, reinterpret_cast<unsigned char*>(buffer), sizeof buffer, &got)) ==
               MPG123_OK ||
           rc == MPG123_NEW_FORMAT) {
        for (std::size_t i = 0; i < got / sizeof(short); ++i) {
            pcm.samples.push_back(buffer[i] / 32768.0f);
        }
    }
    for (std::size_t i = 0; i < got / sizeof(short); ++i) {
        pcm.samples.push_back(buffer[i] / 32768.0f);
    }
    mpg123_close(h);
    mpg123_delete(h);
    if (rc != MPG123_DONE) {
        throw std::runtime_error("cannot decode " + file.string());
    }
    return pcm;
}

} // namespace assetgen::test
