#include "platform/desktop_bridge.h"

#include "engine/persist.h"
#include "game/core/game_log.h"
#include "game/core/main_thread_queue.h"
#include "platform/address_opener.h"
#include "platform/http_factory.h"
#include "platform/modal_card.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace platform {

namespace fs = std::filesystem;

namespace {

// The game's dialogs speak in pictures a child knows (a green ✓, a red ✕); the words stay,
// small, under the pictures and at the foot of the card, for the grown-ups.
constexpr eng::Size dialogSize{560, 340};

std::shared_ptr<ModalCard> makeDialog(const std::string& title, const std::string& message) {
    auto card = ModalCard::create(dialogSize, {255, 250, 235, 255});
    const std::string words = title.empty() ? message : title + "\n" + message;
    card->addText(words, 18, {dialogSize.width / 2, 40}, 520);
    return card;
}

} // namespace

DesktopBridge::DesktopBridge(std::function<std::string()> catalogueAddress, std::string albumDir,
                             bool opensAddresses)
    : catalogueAddress_(std::move(catalogueAddress)), albumDir_(std::move(albumDir)),
      opensAddresses_(opensAddresses), http_(makeHttpClient()) {}

DesktopBridge::DesktopBridge(std::string moreGamesURL, std::string albumDir, bool opensAddresses)
    : DesktopBridge([url = std::move(moreGamesURL)] { return url; }, std::move(albumDir),
                    opensAddresses) {}

void DesktopBridge::startAlertView(const std::string& title, const std::string& message,
                                   const std::string& firstButton, const std::string& secondButton,
                                   AlertCallback callback) {
    auto card = makeDialog(title, message);
    card->addPictureButton("dialog/yes.png", firstButton, {150, 200}, [callback] {
        if (callback)
            callback("alertViewYes");
    });
    card->addPictureButton("dialog/no.png", secondButton, {410, 200}, [callback] {
        if (callback)
            callback("alertViewNo");
    });
    if (!card->present()) {
        gameLog("alert \"%s\" has no scene to show on", title.c_str());
        if (callback)
            callback("alertViewNo");
    }
}

void DesktopBridge::messageBox(const std::string& title, const std::string& message,
                               const std::string& button, std::function<void()> onClosed) {
    auto card = makeDialog(title, message);
    card->addPictureButton("dialog/yes.png", button, {dialogSize.width / 2, 200}, onClosed);
    if (!card->present()) {
        gameLog("message box \"%s\" has no scene to show on", title.c_str());
        if (onClosed)
            onClosed();
    }
}

void DesktopBridge::pictureMessage(const std::string& title, const std::string& message,
                                   const std::string& button, const std::string& picturePath,
                                   std::function<void()> onClosed) {
    auto card = makeDialog(title, message);
    // The saved photo on the left, the ✓ that closes the card on the right.
    if (!card->addPhoto(picturePath, {{30, 95}, {300, 220}}))
        gameWarn("message box: cannot show the picture %s", picturePath.c_str());
    card->addPictureButton("dialog/yes.png", button, {440, 210}, onClosed);
    if (!card->present()) {
        gameLog("message box \"%s\" has no scene to show on", title.c_str());
        if (onClosed)
            onClosed();
    }
}

bool DesktopBridge::isOpenableURL(const std::string& url) {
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
    std::error_code ec;
    fs::create_directories(albumDir, ec);
    std::ifstream in(imagePath, std::ios::binary);
    if (!in)
        return {};
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (int n = 1; n < 100000; ++n) {
        char name[64];
        std::snprintf(name, sizeof name, "/Bubbly Wheels %d.jpg", n);
        const std::string path = albumDir + name;
        // "x": fails when the file exists, so an earlier picture is never overwritten.
        FILE* out = std::fopen(path.c_str(), "wbx");
        if (!out) {
            if (errno == EEXIST)
                continue;
            return {};
        }
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
        const bool closed = std::fclose(out) == 0;
        if (written && closed)
            return path;
        fs::remove(path, ec);
        return {};
    }
    return {};
}

void DesktopBridge::saveToPhotosAlbum(const std::string& imagePath, AlertCallback callback) {
    const std::string saved = copyIntoAlbum(imagePath, albumDir_);
    if (saved.empty())
        gameWarn("saveToPhotosAlbum: cannot copy %s into %s", imagePath.c_str(), albumDir_.c_str());
    else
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
