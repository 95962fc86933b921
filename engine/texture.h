#pragma once
// A texture keeps its CPU pixels (premultiplied BGRA, see texture_pixels.h) in the one copy
// that the software compositor draws from, that the game asks a picture's alpha from and that
// painters paint into; a GPU backend uploads it lazily and again, where it changed, after
// markDirty().
//
// A picture drawn for a denser screen (two pixels a point on the tablet) keeps its size in
// points: its content size is its pixel size divided by its density, so layouts read the same
// numbers whatever art was found. A picture without a single see-through pixel is marked
// opaque when it is made, so backends can copy it instead of blending it.
#include "image.h"
#include "math.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace eng {

// A rectangle of whole pixels, y down from the top.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    PixelRect unite(const PixelRect& o) const;
    PixelRect intersect(const PixelRect& o) const;
    bool operator==(const PixelRect&) const = default;
};

class Texture {
public:
    // `image` is straight RGBA, as decoded from a file; the texture keeps it as texture pixels.
    explicit Texture(Image image, std::string name = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    static std::shared_ptr<Texture> create(Image image, std::string name = {});
    // A texture of pixels already in the texture layout (premultiplied BGRA), every one of
    // them opaque or not as `opaque` says: no pass over them.
    static std::shared_ptr<Texture> createConverted(Image texturePixels, bool opaque,
                                                    std::string name = {});
    // A wholly transparent texture of that many pixels, made without a pass over them.
    static std::shared_ptr<Texture> createTransparent(int width, int height, std::string name = {});
    // Reads and decodes a picture file (a full path) of the given density; nullptr and one log
    // line when it cannot. Safe on any thread.
    static std::shared_ptr<Texture> load(const std::string& fullPath, float density = 1);
    int getPixelsWide() const { return image_.width; }
    int getPixelsHigh() const { return image_.height; }
    // Size in design units: pixels over density.
    Size getContentSize() const {
        return {float(image_.width) / density_, float(image_.height) / density_};
    }
    // Pixels a design unit (1 unless the picture came from a denser art folder); values that
    // are not positive and finite are refused and leave it as it was.
    float density() const { return density_; }
    void setDensity(float pixelsPerUnit);
    // Every pixel fully opaque: drawn at full opacity it may be copied instead of blended.
    // Painting into the pixels may make holes, so markDirty() drops the mark.
    bool isOpaque() const { return opaque_; }
    // The pixels, premultiplied BGRA.
    const Image& image() const { return image_; }
    // Write access for painting (premultiplied BGRA); call markDirty() afterwards so the
    // change is shown, with the rectangle painted when only part of the picture changed.
    Image& pixels() { return image_; }
    void markDirty();
    void markDirty(const PixelRect& changed);
    // Changes are numbered across all textures, so a version seen of one texture is never
    // taken for a version of another that later lives at the same address.
    unsigned long version() const { return version_; }
    // The pixels that changed after `version`: nullopt when that is not known (too long ago,
    // or the whole picture), an empty rect when nothing changed.
    std::optional<PixelRect> changedSince(unsigned long version) const;
    const std::string& name() const { return name_; }
    // Alpha at pixel (x, y), y counted from the top; 0 outside the picture.
    uint8_t alphaAt(int x, int y) const;
    void setAntiAlias(bool on) { antiAlias_ = on; }
    bool antiAlias() const { return antiAlias_; }

private:
    struct Transparent {};
    Texture(Transparent, Image image, std::string name);
    struct Converted {};
    Texture(Converted, Image image, bool opaque, std::string name);

    Image image_;
    std::string name_;
    unsigned long version_;
    // The latest changes, newest last: version and rectangle.
    struct Change {
        unsigned long version = 0;
        PixelRect rect;
    };
    std::array<Change, 16> changes_{};
    size_t changeCount_ = 0;
    unsigned long completeSince_; // every change after this version is in changes_
    float density_ = 1;
    bool opaque_ = false;
    bool antiAlias_ = true;
};

using TexturePtr = std::shared_ptr<Texture>;

// Backends that keep an upload per texture hear when a texture goes away, so a new texture
// at the same address is never mistaken for the old one.
class TextureObserver {
public:
    virtual ~TextureObserver() = default;
    virtual void textureDestroyed(const Texture* tex) = 0;
};
void addTextureObserver(TextureObserver* o);
void removeTextureObserver(TextureObserver* o);

// A rectangle of a texture in pixels (y down from the top), as a sheet frame or whole picture.
struct SpriteFrame {
    TexturePtr texture;
    Rect rect;         // pixel rect in the texture
    Size originalSize; // untrimmed size, in design units
    std::string name;
    static std::shared_ptr<SpriteFrame> create(TexturePtr tex, Rect rect, std::string name = {});
    // The frame's size in design units: its pixel rect over the texture's density.
    Size contentSize() const;
};

using SpriteFramePtr = std::shared_ptr<SpriteFrame>;

// Loaded pictures by full path. A missing or broken file is logged once and gives nullptr.
class TextureCache {
public:
    TexturePtr addImage(const std::string& name);
    TexturePtr getTextureForKey(const std::string& name) const;
    void addTexture(const std::string& key, TexturePtr tex);
    // Takes in a picture that `name` loads from `fullPath`, decoded elsewhere, unless that file
    // is cached already; returns what the cache now holds for it. nullptr records a failure
    // (logged where the decoding failed) so the name is not tried again.
    TexturePtr addDecoded(const std::string& name, const std::string& fullPath, TexturePtr tex);
    void removeTextureForKey(const std::string& name);
    void removeAllTextures();
    // Drops every texture that nothing but the cache holds.
    void removeUnusedTextures();
    // Drops the picture `name` loads if nothing but the cache holds it (a picture a scene
    // showed once and no longer needs); one that something still shows stays.
    void removeTextureIfUnused(const std::string& name);
    // The same, handing the picture to the caller, who is then its only holder (nullptr when
    // something else still holds it, or it is not cached).
    TexturePtr takeTextureIfUnused(const std::string& name);
    size_t count() const;
    // Full paths of the pictures addImage decoded itself, on the game thread, in order; for
    // tests and benchmarks that look for decoding where a preloader should have done it.
    const std::vector<std::string>& decodedHere() const { return decodedHere_; }

private:
    std::vector<std::pair<std::string, TexturePtr>> textures_;
    std::vector<std::string> failed_;
    std::vector<std::string> decodedHere_;
};

// Frames from sprite sheets (plist + texture beside it).
class SpriteFrameCache {
public:
    // Loads every frame of the sheet; false and one log line on a missing or malformed sheet.
    bool addSpriteFramesWithFile(const std::string& plist);
    SpriteFramePtr getSpriteFrameByName(const std::string& name) const;
    void addSpriteFrame(SpriteFramePtr frame, const std::string& name);
    void removeSpriteFrames();
    // Drops the frames that the sheet loaded (by the sheet's texture).
    void removeSpriteFramesFromFile(const std::string& plist);
    size_t count() const;

private:
    std::vector<std::pair<std::string, SpriteFramePtr>> frames_;
    std::vector<std::string> loadedSheets_;
    std::vector<std::pair<std::string, TexturePtr>> sheetTextures_; // by the sheet's full path
};

} // namespace eng
