#pragma once
// The device bridge: device services the engine lacks. Files, hit tests, dimming and pausing
// are the same everywhere; alerts, addresses, the photo album and HTTP go to the installed
// backend (the desktop's, or a scripted one in tests). All calls and callbacks are on the game
// thread.
#include "engine/math.h"
#include "game/core/bridge_backend.h"

#include <functional>
#include <memory>
#include <string>

namespace eng {
class Node;
}

class Utils {
public:
    // The whole content of a file as text.
    class FileData {
    public:
        explicit FileData(std::string data) : data_(std::move(data)) {}
        const std::string& getData() const { return data_; }

    private:
        std::string data_;
    };
    using HttpCallback =
        std::function<void(int status, const std::string& headers, const std::string& body)>;

    // Installs the backend for the run (before start-up); nullptr removes it.
    static void setBackend(std::shared_ptr<G::BridgeBackend> backend);
    static G::BridgeBackend* backend();

    // The one shared instance (made on first use, during start-up).
    static Utils* sharedUtils();
    // A new HTTP requester; drop it (or call release) when its answer has come.
    static std::shared_ptr<Utils> create();

    // --- operations on the bridge itself ------------------------------------------------
    // Asset names are looked up through the engine's search paths; absolute paths as they are.
    static bool isFileExist(const std::string& path);
    // nullptr when the file cannot be read.
    static std::unique_ptr<FileData> getFileData(const std::string& path);
    static std::string moreGamesURL();
    // True when the node's picture is transparent under the world point (or it has none).
    static bool transparentHitTest(eng::Node* node, eng::Vec2 worldPoint);
    // Where saved pictures go, for the photo card; "" for a device's own photo album.
    static std::string albumPlace();
    static void pauseGame();
    static void resumeGame();

    // --- operations on an instance ------------------------------------------------------
    void setColorDim(eng::Node* node, bool dim);
    void startAlertView(const std::string& title, const std::string& message,
                        const std::string& firstButton, const std::string& secondButton,
                        std::function<void(const std::string&)> callback);
    void messageBox(const std::string& title, const std::string& message, const std::string& button,
                    std::function<void()> callback);
    // A message box that also shows the picture file at `picturePath`, and where pictures are
    // handed out by hand, a button that runs `onHandOut` (see BridgeBackend::pictureMessage).
    void pictureMessage(const std::string& title, const std::string& message,
                        const std::string& button, const std::string& picturePath,
                        std::function<void()> callback, std::function<void()> onHandOut = {});
    bool handsOutPictures();
    void handOutPicture(const std::string& picturePath);
    void openURL(const std::string& url);
    void saveToPhotosAlbum(const std::string& imagePath,
                           std::function<void(const std::string&)> callback);
    // The callback gets the status, the header block and the body. Files are never written
    // here: whoever keeps a body decides its file's name (the icon cache does so for icons).
    void httpGet(const std::string& url, HttpCallback callback);
    // A GET with its own body limit and header lines; the callback gets the whole answer.
    void httpFetch(const G::HttpRequest& request,
                   std::function<void(const G::HttpResponse&)> callback);
    // Answers that arrive after release are dropped.
    void release();

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
