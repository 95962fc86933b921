/*
 * Turns decoded pictures into textures, records which pixels change afterwards, and keeps loaded
 * pictures and sprite sheet frames in lists searched by name. A picture goes from addImage() to
 * Texture::load(), which reads and decodes the file, and the constructor then converts its pixels.
 * A sheet fetches its picture through the texture cache, so its frames share one texture with
 * whoever else asks for that file. Versions from a single counter link markDirty() to
 * changedSince(): a reader keeps the version it last saw and asks what has changed since.
 */
#include "texture.h"

#include "director.h"
#include "file_io.h"
#include "log.h"
#include "plist.h"
#include "texture_pixels.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

namespace eng {

namespace {

// Never destroyed: textures held by other statics may go away after it otherwise would.
std::vector<TextureObserver*>& observers() {
    static auto* list = new std::vector<TextureObserver*>;
    return *list;
}

// A linear search that returns an iterator, so callers can replace or erase the entry they find.
template <class Pairs> auto findKey(Pairs& pairs, const std::string& key) {
    return std::find_if(pairs.begin(), pairs.end(), [&](const auto& p) { return p.first == key; });
}

bool contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

// Pictures may be made on a loading thread.
unsigned long nextVersion() {
    // The first version handed out is 1, so a reader that starts from 0 has seen no texture yet
    // and changedSince(0) gives nullopt.
    static std::atomic<unsigned long> last{0};
    return ++last;
}

} // namespace

// The box around both, with whatever lies between them: {0, 0, 10, 10} and {20, 0, 5, 5} give {0,
// 0, 25, 10}. An empty rectangle is left out first, or its position would stretch the box.
PixelRect PixelRect::unite(const PixelRect& o) const {
    if (o.empty())
        return *this;
    if (empty())
        return o;
    const int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    const int x1 = std::max(x + width, o.x + o.width), y1 = std::max(y + height, o.y + o.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect PixelRect::intersect(const PixelRect& o) const {
    const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const int x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
    // Rectangles that merely touch share no pixel; they give the default empty one, not a negative
    // size.
    if (x1 <= x0 || y1 <= y0)
        return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

void addTextureObserver(TextureObserver* o) {
    observers().push_back(o);
}

void removeTextureObserver(TextureObserver* o) {
    std::erase(observers(), o);
}

namespace {
// Can stop at the first see-through pixel. A picture without pixels does not count as opaque.
bool everyPixelOpaque(const Image& image) {
    if (image.empty())
        return false;
    for (size_t i = 3; i < image.rgba.size(); i += 4)
        if (image.rgba[i] != 255)
            return false;
    return true;
}
} // namespace

// Members are set in the order the class declares them: image_ has the pixels before opaque_ reads
// them, and version_ is set before completeSince_ copies it. With those two equal, a reader
// holding an older version gets nullopt and has to take the whole picture.
Texture::Texture(Image image, std::string name)
    : image_(std::move(image)), name_(std::move(name)), version_(nextVersion()),
      completeSince_(version_), opaque_(everyPixelOpaque(image_)) {
    // Must run once per picture: a second pass would swap red and blue back and multiply by alpha
    // again. Pixels that are already converted come in through createConverted().
    toTexturePixels(image_);
}

void Texture::markDirty() {
    markDirty({0, 0, image_.width, image_.height});
}

void Texture::markDirty(const PixelRect& changed) {
    version_ = nextVersion();
    opaque_ = false;
    // Painting that runs over the edge is recorded by its visible part. A rectangle wholly outside
    // is stored as empty, which adds nothing in changedSince().
    const PixelRect inside = changed.intersect({0, 0, image_.width, image_.height});
    // When the list is full the oldest change goes, and its version becomes the limit of what can
    // be answered. With changes 5 to 20 listed, the next one drops 5: changedSince(5) still has
    // all it needs, changedSince(4) gives nullopt. The version is read before the move overwrites
    // it.
    if (changeCount_ == changes_.size()) {
        completeSince_ = changes_[0].version;
        std::move(changes_.begin() + 1, changes_.end(), changes_.begin());
        --changeCount_;
    }
    changes_[changeCount_++] = {version_, inside};
}

std::optional<PixelRect> Texture::changedSince(unsigned long version) const {
    if (version >= version_)
        return PixelRect{};
    if (version < completeSince_)
        return std::nullopt;
    PixelRect area;
    // Versions rise along the list, so the walk back from the newest can stop at the first change
    // the reader has already seen.
    for (size_t i = changeCount_; i > 0 && changes_[i - 1].version > version; --i)
        area = area.unite(changes_[i - 1].rect);
    return area;
}

std::shared_ptr<Texture> Texture::load(const std::string& fullPath, float density) {
    std::string why;
    const auto data = file_io::readRegularFile(fullPath, file_io::kMaxPictureBytes, &why);
    if (!data) {
        warnf("texture: cannot read image file %s: %s", fullPath.c_str(), why.c_str());
        return nullptr;
    }
    auto image = Image::decode({data->begin(), data->end()}, fullPath); // logs its own failure
    if (!image)
        return nullptr;
    auto tex = create(std::move(*image), fullPath);
    // Density leaves the pixels alone and changes the size in design units: 200 pixels at density
    // 2 are 100 units wide.
    tex->setDensity(density);
    return tex;
}

void Texture::setDensity(float pixelsPerUnit) {
    // Sizes are divided by density_, so a zero, infinite or NaN value must not get in.
    if (std::isfinite(pixelsPerUnit) && pixelsPerUnit > 0)
        density_ = pixelsPerUnit;
}

Texture::~Texture() {
    // The members still exist while observers are told. An observer must not add or remove
    // observers during the call, as that would upset this loop.
    for (TextureObserver* o : observers())
        o->textureDestroyed(this);
}

std::shared_ptr<Texture> Texture::create(Image image, std::string name) {
    return std::make_shared<Texture>(std::move(image), std::move(name));
}

// Transparent black is the same in straight and premultiplied pixels: nothing to convert.
Texture::Texture(Transparent, Image image, std::string name)
    : image_(std::move(image)), name_(std::move(name)), version_(nextVersion()),
      completeSince_(version_) {}

Texture::Texture(Converted, Image image, bool opaque, std::string name)
    : image_(std::move(image)), name_(std::move(name)), version_(nextVersion()),
      completeSince_(version_), opaque_(opaque && !image_.empty()) {}

std::shared_ptr<Texture> Texture::createConverted(Image texturePixels, bool opaque,
                                                  std::string name) {
    // The constructor is private, where make_shared cannot reach it, hence the plain new.
    return std::shared_ptr<Texture>(
        new Texture(Converted{}, std::move(texturePixels), opaque, std::move(name)));
}

std::shared_ptr<Texture> Texture::createTransparent(int width, int height, std::string name) {
    return std::shared_ptr<Texture>(new Texture(
        Transparent{}, Image(std::max(0, width), std::max(0, height)), std::move(name)));
}

uint8_t Texture::alphaAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= image_.width || y >= image_.height)
        return 0;
    return image_.pixel(x, y)[3];
}

std::shared_ptr<SpriteFrame> SpriteFrame::create(TexturePtr tex, Rect rect, std::string name) {
    auto f = std::make_shared<SpriteFrame>();
    f->texture = std::move(tex);
    f->rect = rect;
    f->name = std::move(name);
    // Comes after texture and rect, which contentSize() reads. A sheet that gives a source size
    // overwrites it later.
    f->originalSize = f->contentSize();
    return f;
}

Size SpriteFrame::contentSize() const {
    const float d = texture ? texture->density() : 1;
    return {rect.size.width / d, rect.size.height / d};
}

// --- TextureCache ---------------------------------------------------------------------------

TexturePtr TextureCache::addImage(const std::string& name) {
    // The name is tried as it stands first, so a full path or a key given to addTexture() is found
    // without a file lookup.
    if (auto it = findKey(textures_, name); it != textures_.end())
        return it->second;
    if (name.empty() || contains(failed_, name))
        return nullptr;
    const std::string full = Director::getInstance().getFileUtils().fullPathForFilename(name);
    if (!full.empty()) {
        // Different names may lead to one file; looking again by full path lets them share its
        // texture.
        if (auto it = findKey(textures_, full); it != textures_.end())
            return it->second;
    }
    failed_.push_back(name); // until it loads: every failure is logged once only
    if (full.empty()) {
        warnf("texture: missing image file %s", name.c_str());
        return nullptr;
    }
    // Noted before decoding, so a picture that fails to decode is listed too.
    decodedHere_.push_back(full);
    auto tex = Texture::load(full, Director::getInstance().getFileUtils().densityOfFile(full));
    if (!tex)
        return nullptr;
    // Removes the name pushed above, so nothing in between may add to failed_.
    failed_.pop_back();
    textures_.emplace_back(full, tex);
    return tex;
}

TexturePtr TextureCache::getTextureForKey(const std::string& name) const {
    if (auto it = findKey(textures_, name); it != textures_.end())
        return it->second;
    const std::string full = Director::getInstance().getFileUtils().fullPathForFilename(name);
    if (auto it = findKey(textures_, full); !full.empty() && it != textures_.end())
        return it->second;
    return nullptr;
}

// Whoever holds a replaced texture keeps the old one.
void TextureCache::addTexture(const std::string& key, TexturePtr tex) {
    std::erase(failed_, key);
    if (auto it = findKey(textures_, key); it != textures_.end())
        it->second = std::move(tex);
    else
        textures_.emplace_back(key, std::move(tex));
}

TexturePtr TextureCache::addDecoded(const std::string& name, const std::string& fullPath,
                                    TexturePtr tex) {
    // The cached picture wins even over a null `tex`, so its holders go on sharing one copy.
    if (auto it = findKey(textures_, fullPath); it != textures_.end())
        return it->second;
    if (!tex) {
        if (!contains(failed_, name))
            failed_.push_back(name);
        return nullptr;
    }
    addTexture(fullPath, tex);
    return tex;
}

void TextureCache::removeTextureForKey(const std::string& name) {
    auto it = findKey(textures_, name);
    if (it == textures_.end()) {
        const std::string full = Director::getInstance().getFileUtils().fullPathForFilename(name);
        it = findKey(textures_, full);
    }
    if (it != textures_.end())
        textures_.erase(it);
}

void TextureCache::removeTextureIfUnused(const std::string& name) {
    takeTextureIfUnused(name);
}

TexturePtr TextureCache::takeTextureIfUnused(const std::string& name) {
    auto it = findKey(textures_, name);
    if (it == textures_.end())
        it = findKey(textures_, Director::getInstance().getFileUtils().fullPathForFilename(name));
    // A count of 1 is the cache's own pointer. A caller must let go of its own TexturePtr first;
    // sprite frames and sheetTextures_ count as holders too.
    if (it == textures_.end() || it->second.use_count() != 1)
        return nullptr;
    TexturePtr taken = std::move(it->second);
    textures_.erase(it);
    return taken;
}

void TextureCache::removeAllTextures() {
    textures_.clear();
    // Forgetting failures lets missing files be looked for, and logged, again.
    failed_.clear();
    decodedHere_.clear();
}

void TextureCache::removeUnusedTextures() {
    std::erase_if(textures_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

size_t TextureCache::count() const {
    return textures_.size();
}

// --- SpriteFrameCache ------------------------------------------------------------------------

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    FileUtils& files = Director::getInstance().getFileUtils();
    const std::string full = files.fullPathForFilename(plist);
    if (full.empty()) {
        warnf("sprite sheet: missing file %s", plist.c_str());
        return false;
    }
    if (contains(loadedSheets_, full))
        return true;
    auto root = loadPlistFile(full); // logs a malformed file itself
    if (!root)
        return false;
    const PlistValue* frames = root->get("frames");
    if (!frames || !frames->isDict()) {
        logf("sprite sheet: %s has no frames", full.c_str());
        return false;
    }
    std::string textureName;
    if (const PlistValue* meta = root->get("metadata"))
        if (const PlistValue* t = meta->get("textureFileName"))
            textureName = t->string();
    const std::filesystem::path sheetPath(full);
    const std::string texturePath =
        textureName.empty() ? std::filesystem::path(full).replace_extension(".png").string()
                            : (sheetPath.parent_path() / textureName).string();
    TexturePtr tex = Director::getInstance().getTextureCache().addImage(texturePath);
    if (!tex)
        return false; // the texture cache said which picture is missing

    // Frames wait here until the whole sheet has been read, so a bad one leaves frames_ as it was.
    std::vector<std::pair<std::string, SpriteFramePtr>> parsed;
    bool rotatedReported = false;
    for (const auto& [name, entry] : *frames->dict()) {
        if (const PlistValue* rotated = entry.get("rotated"); rotated && rotated->boolean()) {
            if (!std::exchange(rotatedReported, true))
                logf("sprite sheet: %s stores frames turned (first: %s); those are left out",
                     full.c_str(), name.c_str());
            continue;
        }
        const PlistValue* frameRect = entry.get("frame");
        auto rect = frameRect ? parsePlistRect(frameRect->string()) : std::nullopt;
        // In a picture 256 pixels wide, a frame at x 200 may be 56 wide but not 57.
        const bool inside = rect && rect->size.width > 0 && rect->size.height > 0 &&
                            rect->getMinX() >= 0 && rect->getMinY() >= 0 &&
                            rect->getMaxX() <= float(tex->getPixelsWide()) &&
                            rect->getMaxY() <= float(tex->getPixelsHigh());
        if (!inside) {
            warnf("sprite sheet: %s has a bad frame %s", full.c_str(), name.c_str());
            return false;
        }
        auto frame = SpriteFrame::create(tex, *rect, name);
        // Source sizes are in pixels: 200 by 100 at density 2 becomes 100 by 50. Without a usable
        // one, the size set by create() stays.
        if (const PlistValue* src = entry.get("sourceSize"))
            if (auto p = parsePlistPoint(src->string()); p && p->x > 0 && p->y > 0)
                frame->originalSize = Size(p->x, p->y) / tex->density();
        parsed.emplace_back(name, std::move(frame));
    }
    // A name already present takes the new frame, so the later sheet wins.
    for (auto& [name, frame] : parsed)
        addSpriteFrame(std::move(frame), name);
    loadedSheets_.push_back(full);
    sheetTextures_.emplace_back(full, tex);
    return true;
}

SpriteFramePtr SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = findKey(frames_, name);
    return it == frames_.end() ? nullptr : it->second;
}

void SpriteFrameCache::addSpriteFrame(SpriteFramePtr frame, const std::string& name) {
    if (auto it = findKey(frames_, name); it != frames_.end())
        it->second = std::move(frame);
    else
        frames_.emplace_back(name, std::move(frame));
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    // Without this, adding a sheet again would return true and load no frames.
    loadedSheets_.clear();
    sheetTextures_.clear();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    const std::string full = Director::getInstance().getFileUtils().fullPathForFilename(plist);
    auto sheet = findKey(sheetTextures_, full);
    if (full.empty() || sheet == sheetTextures_.end())
        return;
    const TexturePtr tex = sheet->second;
    // Matched by texture, not name: a frame that another sheet's picture has since replaced stays,
    // and one added by hand on this texture goes.
    std::erase_if(frames_, [&](const auto& entry) { return entry.second->texture == tex; });
    std::erase(loadedSheets_, full);
    sheetTextures_.erase(sheet);
}

size_t SpriteFrameCache::count() const {
    return frames_.size();
}

} // namespace eng
