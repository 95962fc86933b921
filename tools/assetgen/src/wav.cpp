/*
 * Converts between WAV bytes and mono float samples, holding the whole file in one string in both
 * directions. Reading walks the chunks, takes the layout from "fmt " and returns at the first
 * "data" chunk, so "fmt " has to come before it. Writing builds a 44-byte header, appends the
 * samples and saves the string in one go. Both directions scale by 32768, so 16-bit mono samples
 * survive a round trip unchanged.
 */
#include "wav.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace assetgen {

namespace {

std::uint32_t le32(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) {
        // Without the unsigned cast, a byte of 0x80 or more could sign-extend and overwrite the
        // higher bits.
        v = v << 8 | static_cast<unsigned char>(b[at + i]);
    }
    return v;
}

std::uint16_t le16(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}

void put32(std::string& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b.push_back(static_cast<char>(v >> (8 * i) & 0xff));
    }
}

void put16(std::string& b, std::uint16_t v) {
    b.push_back(static_cast<char>(v & 0xff));
    b.push_back(static_cast<char>(v >> 8));
}

} // namespace

Pcm readWav(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string b((std::istreambuf_iterator<char>(in)), {});
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        throw std::runtime_error(file.string() + " is not a WAV file");
    }
    int channels = 0, bits = 0;
    Pcm pcm;
    // Chunks follow each other; a chunk of odd length is padded by one byte.
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        // Clamping to the bytes left keeps every read inside b, so a cut-off data chunk yields the
        // frames it still has.
        const std::size_t size = std::min<std::size_t>(le32(b, at + 4), b.size() - at - 8);
        const std::size_t body = at + 8;
        if (id == "fmt " && size >= 16) {
            channels = le16(b, body + 2);
            pcm.rate = static_cast<int>(le32(b, body + 4));
            bits = le16(b, body + 14);
        } else if (id == "data") {
            if (bits != 16 || channels < 1) {
                throw std::runtime_error(file.string() + " is not 16-bit PCM");
            }
            // Integer division drops an incomplete last frame: 10 bytes of stereo give 2 frames.
            const std::size_t frames = size / (2 * channels);
            pcm.samples.resize(frames);
            for (std::size_t f = 0; f < frames; ++f) {
                float sum = 0;
                for (int c = 0; c < channels; ++c) {
                    std::int16_t s;
                    std::memcpy(&s, b.data() + body + 2 * (f * channels + c), 2);
                    sum += static_cast<float>(s) / 32768.0f;
                }
                // Averaging rather than summing keeps the mix within full scale.
                pcm.samples[f] = sum / static_cast<float>(channels);
            }
            return pcm;
        }
        at = body + size + (size & 1);
    }
    throw std::runtime_error(file.string() + " has no sound data");
}

void writeWav(const std::filesystem::path& file, const Pcm& pcm) {
    const auto bytes = static_cast<std::uint32_t>(pcm.samples.size() * 2);
    std::string b = "RIFF";
    // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for
    // the data header make 36.
    put32(b, 36 + bytes);
    b += "WAVEfmt ";
    put32(b, 16);
    put16(b, 1); // PCM
    put16(b, 1); // mono
    put32(b, static_cast<std::uint32_t>(pcm.rate));
    put32(b, static_cast<std::uint32_t>(pcm.rate * 2));
    put16(b, 2);
    put16(b, 16);
    b += "data";
    put32(b, bytes);
    for (float s : pcm.samples) {
        // The upper limit is one step below 1.0, which would scale to 32768 and overflow int16;
        // 0.5 becomes 16384.
        const long v = std::lround(std::clamp(s, -1.0f, 32767.0f / 32768.0f) * 32768.0f);
        put16(b, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    std::ofstream out(file, std::ios::binary);
    out << b;
    // A failed open also leaves the stream in a failed state, so it is caught here.
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

} // namespace assetgen
