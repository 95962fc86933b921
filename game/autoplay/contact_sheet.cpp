/*
 * Scales a list of frames to one width and lays them out as a grid in a single opaque picture. The
 * work goes in two passes: the first shrinks the frames and finds the tallest cell of each row,
 * the second copies the cells in at offsets built from those heights. The sheet is sized from the
 * same gap, cell width and column count that place the cells, so these sums must change together
 * or a copy would land outside it.
 */
#include "game/autoplay/contact_sheet.h"

#include <algorithm>
#include <cstdio>

namespace autoplay {

namespace {

constexpr int kGap = 8;
constexpr uint8_t kGround[4] = {32, 32, 40, 255};

} // namespace

eng::Image resized(const eng::Image& image, int width) {
    if (image.empty() || width <= 0)
        return {};
    // The 64-bit product cannot overflow on large pictures, and the floor of 1 keeps a very flat
    // one from losing its only row: 1920 x 1080 at width 480 gives 270.
    const int height = std::max(1, int(int64_t(image.height) * width / image.width));
    eng::Image out(width, height);
    for (int y = 0; y < height; ++y) {
        const int y0 = int(int64_t(y) * image.height / height);
        // At least one source row is taken, or the division by n below would be by zero when
        // growing: from 2 rows to 4, row 0 spans 0 to 0 and is widened to 0 to 1.
        const int y1 = std::max(y0 + 1, int(int64_t(y + 1) * image.height / height));
        for (int x = 0; x < width; ++x) {
            const int x0 = int(int64_t(x) * image.width / width);
            const int x1 = std::max(x0 + 1, int(int64_t(x + 1) * image.width / width));
            uint32_t sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                    for (int c = 0; c < 4; ++c)
                        sum[c] += image.pixel(sx, sy)[c];
            const uint32_t n = uint32_t((y1 - y0) * (x1 - x0));
            for (int c = 0; c < 4; ++c)
                out.pixel(x, y)[c] = uint8_t(sum[c] / n);
        }
    }
    return out;
}

eng::Image contactSheet(const std::vector<eng::Image>& frames, int columns, int cellWidth) {
    std::vector<eng::Image> cells;
    for (const eng::Image& frame : frames)
        if (!frame.empty())
            cells.push_back(resized(frame, cellWidth));
    if (cells.empty() || columns <= 0)
        return {};
    // Fewer frames than columns make a narrower sheet: two cells of 480 give 8 + 2 * 488 = 984
    // pixels.
    const int usedColumns = std::min(columns, int(cells.size()));
    std::vector<int> rowHeights;
    for (size_t i = 0; i < cells.size(); ++i) {
        // Index 0 opens the first row, so back() below has an element to work on.
        if (i % size_t(columns) == 0)
            rowHeights.push_back(0);
        rowHeights.back() = std::max(rowHeights.back(), cells[i].height);
    }
    int height = kGap;
    for (int h : rowHeights)
        height += h + kGap;
    eng::Image sheet(kGap + usedColumns * (cellWidth + kGap), height);
    for (size_t p = 0; p < sheet.rgba.size(); p += 4)
        std::copy(kGround, kGround + 4, sheet.rgba.begin() + long(p));
    int top = kGap;
    for (size_t i = 0; i < cells.size(); ++i) {
        const size_t row = i / size_t(columns);
        if (i > 0 && i % size_t(columns) == 0)
            top += rowHeights[row - 1] + kGap;
        const int left = kGap + int(i % size_t(columns)) * (cellWidth + kGap);
        const eng::Image& cell = cells[i];
        for (int y = 0; y < cell.height; ++y)
            for (int x = 0; x < cell.width; ++x) {
                const uint8_t* from = cell.pixel(x, y);
                uint8_t* to = sheet.pixel(left + x, top + y);
                std::copy(from, from + 3, to);
                to[3] = 255;
            }
    }
    return sheet;
}

std::string numberedPictureName(size_t number, std::string name) {
    std::replace(name.begin(), name.end(), ' ', '-');
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "%02zu-", number);
    return prefix + name + ".png";
}

} // namespace autoplay
