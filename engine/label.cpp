/*
 * Draws text by rendering it once into a texture and showing that texture as a quad. Creating a
 * label or changing its text or font size rebuilds the texture: the font name is resolved to a
 * file, the font is opened at a pixel size that matches the screen scale, and the rendered surface
 * becomes the texture. Drawing places it inside the label's box by the two alignments, and
 * rebuilds first if the scale has changed. When no font or texture can be had, the label keeps its
 * box and draws nothing.
 */
#include "director.h"
#include "drawables.h"
#include "log.h"
#include "renderer.h"

#include <SDL_ttf.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>

namespace eng {

namespace {

constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct FontChoice {
    const char* name;
    const char* file;
};

// Names the game asks for, mapped to the closest installed faces.
constexpr FontChoice kFontTable[] = {
    {"Marker Felt", "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf"},
    {"Helvetica", "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"},
    {"Arial", "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"},
};

// Compares the extension exactly, so "a.ttf" and "a.TTF" count as files but "a.Ttf" is looked up
// as a face name.
bool isFontFileName(const std::string& name) {
    const std::string ext = std::filesystem::path(name).extension().string();
    return ext == ".ttf" || ext == ".otf" || ext == ".TTF" || ext == ".OTF";
}

bool exists(const char* path) {
    std::error_code ec;
    // The overload with an error code reports failure as false instead of throwing.
    return std::filesystem::is_regular_file(path, ec);
}

// Labels are rebuilt often, so the same failure could repeat without end; a message is logged only
// the first time its exact text appears.
void reportOnce(const std::string& what) {
    static std::set<std::string> reported;
    if (reported.insert(what).second)
        logLine(what);
}

// Open fonts by file and pixel size, kept open for the life of the program.
TTF_Font* openFont(const std::string& file, int pixelSize) {
    // The map is allocated and never deleted, so no destructor closes fonts at exit, when SDL_ttf
    // may already be shut down.
    static auto& fonts = *new std::map<std::pair<std::string, int>, TTF_Font*>;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        reportOnce(std::string("label: cannot start the font renderer: ") + TTF_GetError());
        return nullptr;
    }
    auto key = std::make_pair(file, pixelSize);
    if (auto it = fonts.find(key); it != fonts.end())
        return it->second;
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font)
        reportOnce("label: cannot open font file " + file + ": " + TTF_GetError());
    // A failed open is stored too, as null, so later calls for that file and size return at once
    // without trying the disk again.
    fonts.emplace(key, font);
    return font;
}

int wrappedAlign(TextHAlign h) {
    switch (h) {
    case TextHAlign::Left:
        return TTF_WRAPPED_ALIGN_LEFT;
    case TextHAlign::Right:
        return TTF_WRAPPED_ALIGN_RIGHT;
    case TextHAlign::Center:
        break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

} // namespace

// A font file name goes to the file lookup. Other names go through the table, whose entry counts
// only if its file is installed, then to the default face. An empty result means that no font was
// found.
std::string Label::fontFileFor(const std::string& fontName) {
    if (isFontFileName(fontName))
        return Director::getInstance().getFileUtils().fullPathForFilename(fontName);
    for (const FontChoice& c : kFontTable)
        if (fontName == c.name && exists(c.file))
            return c.file;
    return exists(kDefaultFont) ? kDefaultFont : "";
}

std::shared_ptr<Label> Label::create(const std::string& text, const std::string& fontName,
                                     float fontSize, Size dimensions, TextHAlign h, TextVAlign v) {
    auto label = std::make_shared<Label>();
    label->text_ = text;
    label->fontName_ = fontName;
    label->fontSize_ = fontSize;
    label->dimensions_ = dimensions;
    label->hAlign_ = h;
    label->vAlign_ = v;
    // Comes last because it reads the fields set above.
    label->rebuild();
    return label;
}

Label::Label() {
    setAnchorPoint({0.5f, 0.5f});
}

void Label::setString(const std::string& text) {
    if (text == text_)
        return;
    text_ = text;
    rebuild();
}

void Label::setFontSize(float s) {
    if (s == fontSize_)
        return;
    fontSize_ = s;
    rebuild();
}

void Label::rebuild() {
    const float ppu = std::max(Director::getInstance().getPixelsPerUnit(), 0.01f);
    builtPixelsPerUnit_ = ppu;
    // Dropped before anything can fail, so a failed rebuild leaves the label blank instead of
    // showing the old text.
    texture_.reset();
    Size size = dimensions_;
    const std::string file = fontFileFor(fontName_);
    if (file.empty())
        reportOnce("label: missing font file " + fontName_);
    // Rendering at screen pixels keeps the glyphs sharp: size 24 at 1.5 pixels a unit opens the
    // font at 36. The floor of 1 keeps tiny sizes from rounding to 0.
    TTF_Font* font =
        file.empty() ? nullptr : openFont(file, std::max(1, int(std::lround(fontSize_ * ppu))));
    SDL_Surface* rendered = nullptr;
    if (font && !text_.empty()) {
        // Fonts are shared between labels through the cache, so the alignment has to be set again
        // before rendering.
        TTF_SetFontWrappedAlign(font, wrappedAlign(hAlign_));
        // A wrap width of 0 makes SDL_ttf break only at newlines, which suits a label without a
        // fixed width.
        const Uint32 wrapPx =
            dimensions_.width > 0 ? Uint32(std::lround(dimensions_.width * ppu)) : 0;
        // Rendered in white; the label's own colour goes into the vertices at draw time, so
        // changing it needs no rebuild.
        rendered =
            TTF_RenderUTF8_Blended_Wrapped(font, text_.c_str(), {255, 255, 255, 255}, wrapPx);
        if (!rendered)
            reportOnce("label: cannot draw text with " + file + ": " + TTF_GetError());
    }
    if (rendered) {
        if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0)) {
            Image img(rgba->w, rgba->h);
            SDL_LockSurface(rgba);
            for (int y = 0; y < rgba->h; ++y)
                std::memcpy(img.pixel(0, y),
                            static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                            size_t(rgba->w) * 4);
            SDL_UnlockSurface(rgba);
            SDL_FreeSurface(rgba);
            texture_ = Texture::create(std::move(img), "label:" + text_);
        }
        SDL_FreeSurface(rendered);
    }
    // The texture is measured in pixels and the node in design units, hence the division: 90
    // pixels at 1.5 make 60 units.
    const Size textSize = texture_ ? texture_->getContentSize() / ppu : Size();
    // An axis without a fixed dimension takes the text's extent. `size` starts from `dimensions_`,
    // not the last content size, so such an axis can shrink again.
    if (size.width <= 0)
        size.width = textSize.width;
    if (size.height <= 0)
        size.height = textSize.height;
    setContentSize(size);
}

void Label::draw(Renderer& renderer, const Affine& worldTransform) {
    if (Director::getInstance().getPixelsPerUnit() != builtPixelsPerUnit_)
        rebuild();
    const uint8_t opacity = getDisplayedOpacity();
    if (!texture_ || opacity == 0)
        return;
    const Size box = getContentSize();
    const Size text = texture_->getContentSize() / builtPixelsPerUnit_;
    // The offset starts at the left and bottom, so those alignments need no branch. A text 60 wide
    // centred in a box of 100 starts at 20; one of 120 starts at -10 and overhangs both sides.
    float x = 0, y = 0;
    if (hAlign_ == TextHAlign::Center)
        x = (box.width - text.width) / 2;
    else if (hAlign_ == TextHAlign::Right)
        x = box.width - text.width;
    if (vAlign_ == TextVAlign::Center)
        y = (box.height - text.height) / 2;
    else if (vAlign_ == TextVAlign::Top)
        y = box.height - text.height;
    const Color3B c = getDisplayedColor();
    const Color4B color{c.r, c.g, c.b, opacity};
    // Texture rows run from the top while y grows upwards, so the bottom corners take v = 1 and
    // the top ones v = 0.
    const Vertex quad[4] = {
        {worldTransform.apply({x, y}), {0, 1}, color},
        {worldTransform.apply({x + text.width, y}), {1, 1}, color},
        {worldTransform.apply({x + text.width, y + text.height}), {1, 0}, color},
        {worldTransform.apply({x, y + text.height}), {0, 0}, color},
    };
    renderer.drawQuad(texture_.get(), quad, BlendMode::Alpha);
}

} // namespace eng
