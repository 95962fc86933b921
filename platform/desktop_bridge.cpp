#include "platform/desktop_bridge.h"

#include "engine/file_io.h"
#include "engine/persist.h"
#include "game/core/game_log.h"
#include "game/core/main_thread_queue.h"
#include "platform/address_opener.h"
#include "platform/http_factory.h"
#include "platform/modal_card.h"
#include "platform/picture_handout.h"
#include "platform/pictures_folder.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace platform {

namespace fs = std::filesystem;

namespace {

// The game's dialogs speak in pictures a child knows (a green ✓, a red ✕); the words stay,
// small, under the pictures and at the foot of the card, for the grown-ups.
constexpr eng::Size dialogSize{560, 340};

std::shared_ptr<ModalCard> makeDialog(const std::string& title, const std::string& message) {
    auto card = ModalCard::create(dialogSize, {255, 250, 235, 255});
    // An empty title adds no blank line. The text wraps at 520 of the card's 560 units, which
    // leaves 20 on either side.
    const std::string words = title.empty() ? message : title + "\n" + message;
    card->addText(words, 18, {dialogSize.width / 2, 40}, 520);
    return card;
}

} // namespace

DesktopBridge::DesktopBridge(std::function<std::string()> catalogueAddress, std::string albumDir,
                             bool opensAddresses)
    : catalogueAddress_(std::move(catalogueAddress)), albumDir_(std::move(albumDir)),
      opensAddresses_(opensAddresses), http_(makeHttpClient()) {}

// Wraps the fixed address in a function, so moreGamesURL works the same way for both constructors.
DesktopBridge::DesktopBridge(std::string moreGamesURL, std::string albumDir, bool opensAddresses)
    : DesktopBridge([url = std::move(moreGamesURL)] { return url; }, std::move(albumDir),
                    opensAddresses) {}

void DesktopBridge::startAlertView(const std::string& title, const std::string& message,
                                   const std::string& firstButton, const std::string& secondButton,
                                   AlertCallback callback) {
    // The answer is a fixed string, whatever the button captions say. Each button holds its own
    // copy of the callback, and the pictures stand 130 units either side of the middle, at 280.
    auto card = makeDialog(title, message);
    card->addPictureButton("dialog/yes.png", firstButton, {150, 200}, [callback] {
        if (callback)
            callback("alertViewYes");
    });
    card->addPictureButton("dialog/no.png", secondButton, {410, 200}, [callback] {
        if (callback)
            callback("alertViewNo");
    });
    // An alert that cannot be shown counts as "no", and the callback then runs before this method
    // returns.
    if (!card->present()) {
        gameLog("alert \"%s\" has no scene to show on", title.c_str());
        if (callback)
            callback("alertViewNo");
    }
}

void DesktopBridge::messageBox(const std::string& title, const std::string& message,
                               const std::string& button, std::function<void()> onClosed) {
    auto card = makeDialog(title, message);
    // The button gets a copy of onClosed, so the original can still be called below when there is
    // no scene.
    card->addPictureButton("dialog/yes.png", button, {dialogSize.width / 2, 200}, onClosed);
    if (!card->present()) {
        gameLog("message box \"%s\" has no scene to show on", title.c_str());
        if (onClosed)
            onClosed();
    }
}

void DesktopBridge::pictureMessage(const std::string& title, const std::string& message,
                                   const std::string& button, const std::string& picturePath,
                                   std::function<void()> onClosed,
                                   std::function<void()> onHandOut) {
    auto card = makeDialog(title, message);
    // The saved photo on the left, the ✓ that closes the card on the right; where pictures
    // are handed out by hand, the button for that between them, the photo a little narrower.
    const bool handOut = onHandOut && handsOutPictures();
    const eng::Rect photoBox =
        handOut ? eng::Rect{{20, 95}, {220, 220}} : eng::Rect{{30, 95}, {300, 220}};
    if (!card->addPhoto(picturePath, photoBox))
        gameWarn("message box: cannot show the picture %s", picturePath.c_str());
    if (handOut)
        card->addPictureButton("menu/share/1.png", "Download", {320, 210}, onHandOut);
    card->addPictureButton("dialog/yes.png", button, {440, 210}, onClosed);
    if (!card->present()) {
        gameLog("message box \"%s\" has no scene to show on", title.c_str());
        if (onClosed)
            onClosed();
    }
}

bool DesktopBridge::isOpenableURL(const std::string& url) {
    // Refuses spaces, control characters and DEL. Without the cast, bytes from 0x80 up could be
    // negative where char is signed and be refused too.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f)
            return false;
    for (const char* scheme : {"http://", "https://", "itms-apps://"})
        if (url.rfind(scheme, 0) == 0 && url.size() > std::string(scheme).size())
            return true;
    return false;
}

void DesktopBridge::openURL(const std::string& url) {
    if (!isOpenableURL(url)) {
        gameWarn("openURL: refusing to open \"%s\"", url.c_str());
        return;
    }
    if (!opensAddresses_) {
        gameLog("openURL: not opened in this run: %s", url.c_str());
        return;
    }
    gameLog("openURL: %s", url.c_str());
    openAddress(url);
}

std::string DesktopBridge::copyIntoAlbum(const std::string& imagePath,
                                         const std::string& albumDir) {
    // A photo of the game is well under this; anything larger is not one.
    constexpr std::size_t kMaxPictureBytes = 32u << 20;
    std::string why;
    const auto bytes = eng::file_io::readRegularFile(imagePath, kMaxPictureBytes, &why);
    if (!bytes) {
        gameWarn("saveToPhotosAlbum: cannot copy %s: %s", imagePath.c_str(), why.c_str());
        return {};
    }
    // Opened afresh for every picture: an album folder swapped for a link since the last one
    // is refused, not written through.
    const auto album = eng::file_io::Folder::open(albumDir, true, &why);
    // The copy is written whole under a temporary name and only then given a free picture
    // name, so an earlier picture is never overwritten and a cut-off copy never shows.
    const auto name =
        album ? eng::file_io::writeUnderFreeName(
                    *album, [](int n) { return "Bubbly Wheels " + std::to_string(n) + ".jpg"; },
                    *bytes, &why)
              : std::nullopt;
    if (!name) {
        gameWarn("saveToPhotosAlbum: cannot copy %s into %s: %s", imagePath.c_str(),
                 albumDir.c_str(), why.c_str());
        return {};
    }
    return (fs::path(albumDir) / *name).string();
}

std::string DesktopBridge::albumPlace() {
    if (albumDir_ == userPicturesDir() + "/Bubbly Wheels")
        return "your Pictures folder, Bubbly Wheels";
    return albumDir_;
}

bool DesktopBridge::handsOutPictures() {
    return picturesHandedOut();
}

void DesktopBridge::handOutPicture(const std::string& picturePath) {
    gameLog("handOutPicture: %s", picturePath.c_str());
    handOutFile(picturePath);
}

void DesktopBridge::saveToPhotosAlbum(const std::string& imagePath, AlertCallback callback) {
    const std::string saved = copyIntoAlbum(imagePath, albumDir_);
    if (!saved.empty())
        gameLog("saveToPhotosAlbum: saved %s", saved.c_str());
    // Reported once the picture is kept where the next visit finds it.
    eng::afterPersisted([callback, ok = !saved.empty()] {
        G::mainThreadQueue().post([callback, ok] {
            if (callback)
                callback(ok ? "saveToPhotosAlbumSuccess" : "saveToPhotosAlbumFailed");
        });
    });
}

} // namespace platform
