/*
 * Sorts the PNG files of the asset folder into scene groups by the beginning of their names and
 * lays the groups out as captioned thumbnails on pages of a fixed size. writeContactSheets first
 * collects the names of each group, then drives Pages: startGroup, add for each picture, endGroup,
 * and finish once at the end. Pages keeps the current sheet, its number and the next free place. A
 * sheet reaches the disk only when the next one starts or finish is called, so without finish the
 * last page would be lost.
 */
#include "contact_sheet.hpp"

#include "manifest.hpp"
#include "shapes.hpp"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace assetgen {

namespace {

// A thumbnail leaves 30 units of its cell free: 15 on each side, and room below for the caption.
constexpr int cell = 200, thumb = 170, columns = 10;
// After one title band a page has room for seven rows: 44 + 7 * 200 = 1444, while an eighth would
// end at 1644, past 1640.
constexpr int pageWidth = columns * cell, pageHeight = 1640, band = 44, rowHeight = cell;

// The scenes a maintainer looks through, in the order a child meets them, each with the folders
// (or name beginnings) of its pictures. A picture goes to the group with the longest match, so
// a car's dress-up pieces go with the dress-up and its spa layers with the spa.
struct Group {
    const char* title;
    std::vector<std::string> folders;
};

// For "spa/" this gives "model/car1/spa/" to "model/car4/spa/". These are longer than
// "model/car1/" and its like, so they win over the groups of the single cars.
std::vector<std::string> ofEveryCar(const std::string& inside) {
    std::vector<std::string> folders;
    for (int car = 1; car <= 4; ++car) {
        folders.push_back("model/car" + std::to_string(car) + "/" + inside);
    }
    return folders;
}

// The order here is the order on the pages. The last entry must stay last, because groupOf falls
// back to it by position when no beginning matches.
const std::vector<Group> groups{
    {"Home", {"home/"}},
    {"Car selection", {"characters/role/", "characters/4.png"}},
    {"Scene selection", {"characters/scene/"}},
    {"Loading screens", {"loadings/", "menu/loadingbg/"}},
    {"Spa settings", {"backgrounds/spa"}},
    {"Spa: car 1", {"model/car1/"}},
    {"Spa: car 2", {"model/car2/"}},
    {"Spa: car 3", {"model/car3/"}},
    {"Spa: car 4", {"model/car4/"}},
    {"Spa: dirt, leaves, tins and flat tyres of every car", ofEveryCar("spa/")},
    {"Spa: story, mud splash and progress bar", {"spa/"}},
    {"Spa: toolboxes, tools and tips", {"spa/toolbox/"}},
    {"Dress-up: panel and icons", {"backgrounds/dress", "dress/"}},
    {"Dress-up: pieces on every car", ofEveryCar("dressup/")},
    {"Menus and popups", {"menu/"}},
    {"More games", {"moregames/"}},
    {"Particles and shared pictures", {""}},
};

// "model/car2/spa/x.png" matches "model/car2/" with 11 characters and "model/car2/spa/" with 15,
// so the second decides. On equal lengths the earlier group keeps the picture.
std::size_t groupOf(const std::string& name) {
    std::size_t best = groups.size() - 1, longest = 0;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        for (const std::string& folder : groups[g].folders) {
            if (name.starts_with(folder) && folder.size() > longest) {
                best = g;
                longest = folder.size();
            }
        }
    }
    return best;
}

// Page 1 keeps the given name; page 2 of "out/sheet.png" becomes "out/sheet-2.png" in the same
// folder.
std::filesystem::path pageName(const std::filesystem::path& file, int page) {
    if (page == 1) {
        return file;
    }
    std::filesystem::path p = file;
    p.replace_filename(file.stem().string() + "-" + std::to_string(page) +
                       file.extension().string());
    return p;
}

// The pattern shows through where a picture is transparent. Squares of 10 fill the thumbnail
// exactly only while `thumb` is a multiple of 10.
void checkerboard(cairo_t* cr, double x, double y) {
    for (int i = 0; i < thumb / 10; ++i) {
        for (int j = 0; j < thumb / 10; ++j) {
            flat(
                cr, [&](cairo_t* p) { cairo_rectangle(p, x + i * 10, y + j * 10, 10, 10); },
                (i + j) % 2 ? Color::hex(0xdddddd) : Color::hex(0xf4f4f4));
        }
    }
}

void thumbnail(cairo_t* cr, const std::filesystem::path& file, const std::string& caption, double x,
               double y) {
    checkerboard(cr, x, y);
    const Canvas picture = Canvas::load(file);
    // The limit of 1 keeps small pictures at their own size. A 650 x 430 picture gets 170 / 650,
    // about 0.26, and becomes 170 wide and 112 high, centred in the square.
    const double k =
        std::min(1.0, std::min(double(thumb) / picture.width(), double(thumb) / picture.height()));
    cairo_save(cr);
    cairo_translate(cr, x + (thumb - picture.width() * k) / 2,
                    y + (thumb - picture.height() * k) / 2);
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, picture.surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    std::string name = caption;
    // A long name keeps its end, which tells the files of one folder apart: three dots and the
    // last 27 characters make 30.
    if (name.size() > 30) {
        name = "..." + name.substr(name.size() - 27);
    }
    label(cr, name, x + thumb / 2.0, y + thumb + 12, 10, palette::outline);
}

// Pages being filled, top to bottom; a group starts with its title band, and a group that runs
// on to the next page says so in that page's band.
class Pages {
public:
    explicit Pages(std::filesystem::path file) : file_(std::move(file)) {}

    void startGroup(const std::string& title) {
        title_ = title;
        // The band needs room for one row below it, so that a title is not left alone at the foot
        // of a page.
        if (y_ + band + rowHeight > pageHeight) {
            newPage();
        }
        titleBand(title_);
        column_ = 0;
    }

    void add(const std::filesystem::path& file, const std::string& caption) {
        // A full row is left only when another picture arrives. A group of exactly ten therefore
        // opens no empty row, and endGroup moves past the row once.
        if (column_ == columns) {
            column_ = 0;
            y_ += rowHeight;
            if (y_ + rowHeight > pageHeight) {
                newPage();
                titleBand(title_ + " (continued)");
            }
        }
        thumbnail(sheet_->cr(), file, caption, column_ * cell + (cell - thumb) / 2.0, y_ + 4);
        ++column_;
    }

    void endGroup() {
        y_ += rowHeight;
        column_ = 0;
    }

    void finish() {
        if (sheet_) {
            write();
        }
    }

private:
    void newPage() {
        if (sheet_) {
            // The old page is written before the new sheet replaces it and before page_ goes up,
            // since write takes the file name from page_.
            write();
        }
        sheet_.emplace(pageWidth, pageHeight);
        setColor(sheet_->cr(), palette::white);
        cairo_paint(sheet_->cr());
        ++page_;
        y_ = 0;
    }

    void titleBand(const std::string& text) {
        if (!sheet_) {
            newPage();
        }
        cairo_t* cr = sheet_->cr();
        flat(
            cr, [&](cairo_t* c) { cairo_rectangle(c, 0, y_, pageWidth, band - 6); },
            palette::outline);
        label(cr, text, pageWidth / 2.0, y_ + band / 2.0 - 3, 22, palette::white);
        y_ += band;
    }

    void write() {
        const auto out = pageName(file_, page_);
        cairo_surface_write_to_png(sheet_->surface(), out.c_str());
        std::printf("contact sheet %s\n", out.c_str());
    }

    std::filesystem::path file_;
    std::optional<Canvas> sheet_;
    std::string title_;
    int page_ = 0;
    double y_ = pageHeight; // no page yet: the first group starts one
    int column_ = 0;
};

} // namespace

std::string contactSheetGroup(const std::string& name) {
    return groups[groupOf(name)].title;
}

void writeContactSheets(const std::filesystem::path& assetRoot, const std::filesystem::path& file) {
    std::vector<std::vector<std::string>> members(groups.size());
    for (const std::string& f : listFiles(assetRoot)) {
        if (f.ends_with(".png")) {
            members[groupOf(f)].push_back(f);
        }
    }
    Pages pages(file);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        // An empty group gets no band, and endGroup would otherwise leave a blank row for it.
        if (members[g].empty()) {
            continue;
        }
        pages.startGroup(groups[g].title);
        for (const std::string& f : members[g]) {
            pages.add(assetRoot / f, f);
        }
        pages.endGroup();
    }
    pages.finish();
}

} // namespace assetgen
