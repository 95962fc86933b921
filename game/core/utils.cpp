/*
 * Answers file, hit-test and pause calls through the engine and forwards the other device requests
 * to one replaceable backend. The backend is shared by every Utils, while each instance owns a
 * token, alive_, that decides whether its HTTP answers are still delivered. Requests made with no
 * backend installed are dropped or get an empty answer, so setBackend comes first.
 */
#include "game/core/utils.h"

#include "engine/director.h"
#include "engine/sprite.h"
#include "game/core/game_log.h"

namespace {

std::shared_ptr<G::BridgeBackend>& backendSlot() {
    static std::shared_ptr<G::BridgeBackend> slot;
    return slot;
}

// The pixel under the world point, looked for in the node and its visible descendants.
bool opaqueAt(const eng::Node& node, eng::Vec2 world) {
    // A hidden node hides its whole subtree, so its children are not searched.
    if (!node.isVisible())
        return false;
    // A node that is not a sprite has no pixels to test itself, but its children may still cover
    // the point.
    if (const auto* sprite = dynamic_cast<const eng::Sprite*>(&node))
        if (sprite->alphaAtNodePoint(sprite->convertToNodeSpace(world)) > 0)
            return true;
    for (const auto& child : node.getChildren())
        if (opaqueAt(*child, world))
            return true;
    return false;
}

} // namespace

void Utils::setBackend(std::shared_ptr<G::BridgeBackend> backend) {
    backendSlot() = std::move(backend);
}

// A borrowed pointer, null when none is installed. The next setBackend may destroy what it points
// to, so don't store it.
G::BridgeBackend* Utils::backend() {
    return backendSlot().get();
}

Utils* Utils::sharedUtils() {
    static Utils shared;
    return &shared;
}

std::shared_ptr<Utils> Utils::create() {
    return std::make_shared<Utils>();
}

bool Utils::isFileExist(const std::string& path) {
    return eng::Director::getInstance().getFileUtils().isFileExist(path);
}

std::unique_ptr<Utils::FileData> Utils::getFileData(const std::string& path) {
    auto text = eng::Director::getInstance().getFileUtils().getStringFromFile(path);
    if (!text)
        return nullptr;
    return std::make_unique<FileData>(std::move(*text));
}

std::string Utils::moreGamesURL() {
    return backend() ? backend()->moreGamesURL() : std::string();
}

// One opaque pixel anywhere in the visible subtree makes this false, so a child sticking out
// beyond its parent still counts as a hit. A null node counts as transparent.
bool Utils::transparentHitTest(eng::Node* node, eng::Vec2 worldPoint) {
    return !node || !opaqueAt(*node, worldPoint);
}

std::string Utils::albumPlace() {
    return backend() ? backend()->albumPlace() : std::string();
}

void Utils::pauseGame() {
    eng::Director::getInstance().pause();
}

void Utils::resumeGame() {
    eng::Director::getInstance().resume();
}

void Utils::setColorDim(eng::Node* node, bool dim) {
    if (node)
        node->setColor(dim ? eng::Color3B::GRAY : eng::Color3B::WHITE);
}

// With no backend nothing is shown and the callback never runs, so a caller must not rely on it to
// go on. The same holds for the message boxes and the photo album below.
void Utils::startAlertView(const std::string& title, const std::string& message,
                           const std::string& firstButton, const std::string& secondButton,
                           std::function<void(const std::string&)> callback) {
    if (backend())
        backend()->startAlertView(title, message, firstButton, secondButton, std::move(callback));
}

void Utils::messageBox(const std::string& title, const std::string& message,
                       const std::string& button, std::function<void()> callback) {
    if (backend())
        backend()->messageBox(title, message, button, std::move(callback));
}

void Utils::pictureMessage(const std::string& title, const std::string& message,
                           const std::string& button, const std::string& picturePath,
                           std::function<void()> callback, std::function<void()> onHandOut) {
    if (backend())
        backend()->pictureMessage(title, message, button, picturePath, std::move(callback),
                                  std::move(onHandOut));
}

// False without a backend too.
bool Utils::handsOutPictures() {
    return backend() && backend()->handsOutPictures();
}

void Utils::handOutPicture(const std::string& picturePath) {
    if (backend())
        backend()->handOutPicture(picturePath);
}

void Utils::openURL(const std::string& url) {
    if (backend())
        backend()->openURL(url);
}

void Utils::saveToPhotosAlbum(const std::string& imagePath,
                              std::function<void(const std::string&)> callback) {
    if (backend())
        backend()->saveToPhotosAlbum(imagePath, std::move(callback));
}

void Utils::httpGet(const std::string& url, HttpCallback callback) {
    // The answer holds a weak reference to the token and its own copy of the callback, not this
    // object. The Utils can therefore be dropped while a request is under way: the token goes with
    // it, lock() fails and the late answer is ignored.
    std::weak_ptr<bool> alive = alive_;
    auto answer = [alive, callback](int status, const std::string& headers,
                                    const std::string& body) {
        if (alive.lock() && callback)
            callback(status, headers, body);
    };
    if (!backend()) {
        // Status 0 with empty texts stands for no backend. This answer comes before httpGet
        // returns, so the caller's state must be ready before the call.
        answer(0, {}, {});
        return;
    }
    backend()->http().get(
        url, [answer](const G::HttpResponse& r) { answer(r.status, r.headers, r.body); });
}

void Utils::httpFetch(const G::HttpRequest& request,
                      std::function<void(const G::HttpResponse&)> callback) {
    std::weak_ptr<bool> alive = alive_;
    // The same token guard as in httpGet, here passing on the whole response. Without a backend
    // the callback gets a default-made one, also before the call returns.
    auto answer = [alive, callback](const G::HttpResponse& response) {
        if (alive.lock() && callback)
            callback(response);
    };
    if (!backend()) {
        answer({});
        return;
    }
    backend()->http().fetch(request, answer);
}

// This is final for the instance: a request made afterwards copies an empty token, so its answer
// is dropped as well. Release only a requester from create(); on the shared instance it would
// silence the HTTP answers of everyone using it.
void Utils::release() {
    alive_.reset();
}
