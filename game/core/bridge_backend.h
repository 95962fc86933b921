#pragma once
// The outside services behind the device bridge: what differs between the desktop and a test.
// Every callback runs on the game thread.
#include "game/core/http_client.h"

#include <functional>
#include <string>

namespace G {

class BridgeBackend {
public:
    using AlertCallback = std::function<void(const std::string& answer)>;
    virtual ~BridgeBackend() = default;
    // The catalogue address, already holding a query.
    virtual std::string moreGamesURL() = 0;
    // Two buttons; the answer is "alertViewYes" for the first, "alertViewNo" for the second.
    virtual void startAlertView(const std::string& title, const std::string& message,
                                const std::string& firstButton, const std::string& secondButton,
                                AlertCallback callback) = 0;
    virtual void messageBox(const std::string& title, const std::string& message,
                            const std::string& button, std::function<void()> onClosed) = 0;
    // A message that shows a picture file (a saved photo); without pictures, the plain one.
    // Where the family takes pictures out of the game by hand (a browser's download or share
    // sheet) and `onHandOut` is set, the card also offers that; pressing it closes the card and
    // runs `onHandOut` instead of `onClosed`.
    virtual void pictureMessage(const std::string& title, const std::string& message,
                                const std::string& button, const std::string& picturePath,
                                std::function<void()> onClosed, std::function<void()> onHandOut) {
        (void)picturePath;
        (void)onHandOut;
        messageBox(title, message, button, std::move(onClosed));
    }
    virtual void openURL(const std::string& url) = 0;
    // The answer is "saveToPhotosAlbumSuccess" or "saveToPhotosAlbumFailed".
    virtual void saveToPhotosAlbum(const std::string& imagePath, AlertCallback callback) = 0;
    // Where saved pictures go, in words a parent reads on the photo card ("" for a device's
    // own photo album).
    virtual std::string albumPlace() { return {}; }
    // Gives a saved picture to the family outside the game's storage (a download or the share
    // sheet); false where the album already is the device's own.
    virtual bool handsOutPictures() { return false; }
    virtual void handOutPicture(const std::string& picturePath) { (void)picturePath; }
    virtual HttpClient& http() = 0;
};

} // namespace G
