#pragma once
// The engine's one PNG reader: any PNG (grey, colour-mapped, RGB, with or without alpha, of 1
// to 16 bits a channel, interlaced or not) read into straight RGBA of 8 bits a channel, rows
// from the top, a band of rows at a time. A whole decode reads every row at once; a large
// picture laid over several frames reads a band a frame. 16-bit channels keep the high byte of
// what is stored, so that a deeper file shows the colours it holds.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace eng {

class PngRows {
public:
    // True if `bytes` start with the PNG signature.
    static bool isPng(std::span<const uint8_t> bytes);

    // Reads the header of `bytes`, which must outlive the reader. A file that is broken, or
    // larger than any picture the game uses, leaves ok() false and error() saying why.
    explicit PngRows(std::span<const uint8_t> bytes);
    ~PngRows();
    PngRows(const PngRows&) = delete;
    PngRows& operator=(const PngRows&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // An interlaced file is read whole: its rows come in passes over the whole picture.
    bool interlaced() const { return passes_ > 1; }
    int rowsRead() const { return row_; }

    // Reads the next `count` rows (at most those left) of a picture that is not interlaced
    // into `out`, width() * 4 bytes a row. False, with error(), if the file is broken there.
    bool readRows(uint8_t* out, int count);
    // Reads the whole picture, interlaced or not, into `out`, width() * height() * 4 bytes.
    bool readAll(uint8_t* out);

private:
    struct Libpng;
    std::unique_ptr<Libpng> png_;
    std::string error_;
    int width_ = 0, height_ = 0;
    int passes_ = 1;
    int row_ = 0;
};

} // namespace eng
