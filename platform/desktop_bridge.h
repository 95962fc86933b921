#pragma once
// The device bridge's outside services on a desktop and in a page: alerts and message boxes as
// cards in the game window, addresses opened by the desktop's opener (a new tab in a page),
// the photo album as a folder (of the user's pictures, or of the page's storage), HTTP through
// libcurl (the browser's fetch in a page).
#include "game/core/bridge_backend.h"

#include <functional>
#include <memory>

namespace platform {

class DesktopBridge : public G::BridgeBackend {
public:
    // `catalogueAddress` gives the more-games address when asked; saved pictures are copied
    // into the folder `albumDir`; with `opensAddresses` off, openURL only logs the address.
    DesktopBridge(std::function<std::string()> catalogueAddress, std::string albumDir,
                  bool opensAddresses = true);
    // With a fixed more-games address.
    DesktopBridge(std::string moreGamesURL, std::string albumDir, bool opensAddresses = true);

    std::string moreGamesURL() override { return catalogueAddress_(); }
    void startAlertView(const std::string& title, const std::string& message,
                        const std::string& firstButton, const std::string& secondButton,
                        AlertCallback callback) override;
    void messageBox(const std::string& title, const std::string& message, const std::string& button,
                    std::function<void()> onClosed) override;
    void pictureMessage(const std::string& title, const std::string& message,
                        const std::string& button, const std::string& picturePath,
                        std::function<void()> onClosed, std::function<void()> onHandOut) override;
    // Only http, https and the store's itms-apps addresses are opened; the opener gets the
    // address as one argument, never through a shell.
    void openURL(const std::string& url) override;
    void saveToPhotosAlbum(const std::string& imagePath, AlertCallback callback) override;
    // The user's pictures folder by name when the album is its "Bubbly Wheels", else the
    // album folder itself.
    std::string albumPlace() override;
    bool handsOutPictures() override;
    void handOutPicture(const std::string& picturePath) override;
    G::HttpClient& http() override { return *http_; }

    // Whether openURL would open this address.
    static bool isOpenableURL(const std::string& url);
    // Copies the picture into the album under a new name; the copy's path, or "" on failure.
    static std::string copyIntoAlbum(const std::string& imagePath, const std::string& albumDir);

private:
    std::function<std::string()> catalogueAddress_;
    std::string albumDir_;
    bool opensAddresses_;
    std::unique_ptr<G::HttpClient> http_;
};

} // namespace platform
