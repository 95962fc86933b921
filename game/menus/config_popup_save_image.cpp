#include "engine/render_target.h"
#include "engine/sprite.h"
#include "game/core/device_profile.h"
#include "game/core/snapshot.h"
#include "game/core/utils.h"
#include "game/menus/config_popup.h"
#include "game/menus/parent_gate.h"
#include "game/menus/picture_not_kept.h"
#include "game/ui/button_layer.h"

namespace {

const char* const closeSound = "sfx/common/share close.mp3";
const char* const saveSound = "sfx/common/bottom icon click.mp3";
const char* const pictureFile = "screenshot.jpg";

// A layer of the canvas size placed by its centre.
LayerPtr centredCanvasLayer() {
    auto layer = Layer::create();
    layer->setContentSize(G::canvasSize);
    layer->setIgnoreAnchorPointForPosition(false);
    layer->setAnchorPoint({0.5f, 0.5f});
    return layer;
}

// The snapshot with the logo stamped in its corner; this is what gets saved.
LayerPtr makePictureHolder(const std::shared_ptr<eng::RenderTexture>& picture) {
    auto holder = centredCanvasLayer();
    const eng::Vec2 middle = G::canvasSize.asVec2() / 2;
    if (picture) {
        auto texture = eng::Texture::create(picture->readPixels(), "snapshot");
        texture->setAntiAlias(true);
        auto snapshot = eng::Sprite::createWithTexture(texture);
        snapshot->setPosition(middle);
        holder->addChild(snapshot, 1);
    }
    auto logo = eng::Sprite::create("menu/share/logo.png");
    logo->setAnchorPoint({0, 0});
    logo->setPosition(G::iOSValue(eng::Vec2{690, 18}, eng::Vec2{840, 12}, eng::Vec2{750, 19}));
    holder->addChild(logo, 2);
    return holder;
}

void tellNotKept() {
    if (G::isDesktopPlayer)
        picture_not_kept::Card::show();
}

// `saving` is set from a press until the album has answered: presses meanwhile are ignored, so
// one press saves one picture. It stays set once the picture is saved, as the popup goes then.
void savePicture(const std::weak_ptr<Layer>& weakHolder, const config_popup::Close& close,
                 const std::shared_ptr<bool>& saving) {
    auto holder = weakHolder.lock();
    if (!holder || *saving)
        return;
    // One press, one picture: the press that starts a save holds the button until the file or
    // the album has answered.
    *saving = true;
    G::saveImageFile(*holder, pictureFile, [close, saving](const std::optional<std::string>& path) {
        // The popup stays when the file or the album fails, for the player to try again; on
        // the desktop a card without words says the picture was not kept (the log says where).
        if (!path) {
            *saving = false;
            tellNotKept();
            return;
        }
        Utils::sharedUtils()->saveToPhotosAlbum(*path, [close, saving,
                                                        saved = *path](const std::string& result) {
            if (result != "saveToPhotosAlbumSuccess") {
                *saving = false;
                tellNotKept();
                return;
            }
            // A desktop has no camera roll: it says where the picture really went, and
            // shows it.
            const std::string place = Utils::albumPlace();
            const std::string message = G::isDesktopPlayer && !place.empty()
                                            ? "Your picture was saved to " + place + "."
                                            : "Your image was saved to your Camera Roll!";
            // Where the album is the page's own storage, a grown-up may also take the
            // picture out of the game: past the gate, as anything that leaves it.
            std::function<void()> handOut;
            if (Utils::sharedUtils()->handsOutPictures())
                handOut = [close, saved] {
                    close();
                    parent_gate::guard([saved] { Utils::sharedUtils()->handOutPicture(saved); });
                };
            Utils::sharedUtils()->pictureMessage(
                "Photo Saved!", message, "Ok", saved, [close] { close(); }, std::move(handOut));
        });
    });
}

// The picture frame, the size of the canvas, as the four bands around its window: the window
// holds no picture (a whole screen's worth on the tablet).
LayerPtr createFrame() {
    auto frame = SpriteLayer::create(G::canvasSize.width, G::canvasSize.height);
    const std::string name = std::string("menu/share/") + G::iOSValue("i4", "i5", "ipad") + "-";
    const auto band = [&](const char* part) {
        auto sprite = eng::Sprite::create(name + part + ".png");
        sprite->setAnchorPoint({0, 0});
        frame->addChild(sprite);
        return sprite;
    };
    const eng::Size size = G::canvasSize;
    const auto top = band("top"), bottom = band("bottom"), left = band("left"),
               right = band("right");
    const float low = bottom->getContentSize().height;
    top->setPosition(0, size.height - top->getContentSize().height);
    left->setPosition(0, low);
    right->setPosition(size.width - right->getContentSize().width, low);
    return frame;
}

} // namespace

namespace config_popup {

LayerPtr createSaveImage(const std::shared_ptr<eng::RenderTexture>& picture, Close close) {
    auto popup = createFullScreenDarkLayer();
    const eng::Vec2 middle = popup->getContentSize().asVec2() / 2;

    auto frame = createFrame();
    frame->setPosition(middle);
    popup->addChild(frame, 1);
    const eng::Size frameSize = frame->getContentSize();

    LayerPtr holder = makePictureHolder(picture);
    auto reduced = centredCanvasLayer();
    reduced->setScale(G::iOSValue(0.84375f, 0.7453125f, 0.84375f));
    reduced->setPosition(middle);
    holder->setPosition(G::canvasSize.asVec2() / 2);
    reduced->addChild(holder);
    popup->addChild(reduced, 10);

    auto saveButton = ButtonLayer::create("menu/share/1.png");
    saveButton->touchSound = saveSound;
    saveButton->setScale(0.6f);
    saveButton->setPosition(middle + eng::Vec2{0, -frameSize.height / 2 + 45});
    std::weak_ptr<Layer> weakHolder = holder;
    saveButton->clickHandler = [weakHolder, close, saving = std::make_shared<bool>(false)](
                                   ButtonLayer&) { savePicture(weakHolder, close, saving); };
    // Above the reduced picture (z 10): on the smaller phones the picture reaches down over
    // the frame's rim, where the button sits, and would hide half of it.
    popup->addChild(saveButton, 11, tagSaveButton);
    saveButton->setTouchPriority(1);
    popup->addToTouchResponders(saveButton);

    auto closeButton = ButtonLayer::create("menu/close.png");
    closeButton->touchSound = closeSound;
    closeButton->setScale(0.6f);
    closeButton->setPosition(middle +
                             eng::Vec2{frameSize.width / 2 - 45, frameSize.height / 2 - 45});
    closeButton->clickHandler = [close](ButtonLayer&) { close(); };
    popup->addChild(closeButton, 100);
    closeButton->setTouchPriority(1);
    popup->addToTouchResponders(closeButton);
    return popup;
}

} // namespace config_popup
