#include "contact_sheet.hpp"

#include "manifest.hpp"
#include "shapes.hpp"

#include <cstdio>
#include <string>

namespace assetgen {

namespace {
constexpr int cell = 200, thumb = 170, columns = 10, rows = 8;

std::filesystem::path pageName(const std::filesystem::path& file, int page) {
    if (page == 1) {
        return file;
    }
    std::filesystem::path p = file;
    p.replace_filename(file.stem().string() + "-" + std::to_string(page) +
                       file.extension().string());
    return p;
}

void checkerboard(cairo_t* cr, double x, double y) {
    for (int i = 0; i < thumb / 10; ++i) {
        for (int j = 0; j < thumb / 10; ++j) {
            flat(
                cr, [&](cairo_t* p) { cairo_rectangle(p, x + i * 10, y + j * 10, 10, 10); },
                (i + j) % 2 ? Color::hex(0xdddddd) : Color::hex(0xf4f4f4));
        }
    }
}
} // namespace

void writeContactSheets(const std::filesystem::path& assetRoot, const std::filesystem::path& file) {
    std::vector<std::string> pictures;
    for (const std::string& f : listFiles(assetRoot)) {
        if (f.size() > 4 && f.substr(f.size() - 4) == ".png") {
            pictures.push_back(f);
        }
    }
    const std::size_t perPage = columns * rows;
    for (std::size_t first = 0, page = 1; first < pictures.size(); first += perPage, ++page) {
        Canvas sheet(columns * cell, rows * cell);
        cairo_t* cr = sheet.cr();
        setColor(cr, palette::white);
        cairo_paint(cr);
        for (std::size_t i = first; i < std::min(pictures.size(), first + perPage); ++i) {
            const double x = ((i - first) % columns) * cell + (cell - thumb) / 2.0;
            const double y = ((i - first) / columns) * cell + 4;
            checkerboard(cr, x, y);
            const Canvas picture = Canvas::load(assetRoot / pictures[i]);
            const double k = std::min(
                1.0, std::min(double(thumb) / picture.width(), double(thumb) / picture.height()));
            cairo_save(cr);
            cairo_translate(cr, x + (thumb - picture.width() * k) / 2,
                            y + (thumb - picture.height() * k) / 2);
            cairo_scale(cr, k, k);
            cairo_set_source_surface(cr, picture.surface(), 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
            std::string name = pictures[i];
            if (name.size() > 34) {
                name = "..." + name.substr(name.size() - 31);
            }
            label(cr, name, x + thumb / 2.0, y + thumb + 12, 10, palette::outline);
        }
        const auto out = pageName(file, static_cast<int>(page));
        cairo_surface_write_to_png(sheet.surface(), out.c_str());
        std::printf("contact sheet %s\n", out.c_str());
    }
}

} // namespace assetgen
