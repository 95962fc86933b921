#include "game/menus/more_games_data.h"

#include "engine/director.h"
#include "game/core/game_log.h"
#include "game/core/utils.h"
#include "game/menus/relative_address.h"
#include "game/menus/unicode_escape.h"

std::shared_ptr<MoreGamesData> MoreGamesData::create(std::string url) {
    return std::make_shared<MoreGamesData>(std::move(url));
}

MoreGamesData::MoreGamesData(std::string u) : url(std::move(u)) {}

const nlohmann::json& MoreGamesData::apps() const {
    static const nlohmann::json empty = nlohmann::json::array();
    if (!jsonTable)
        return empty;
    auto it = jsonTable->find("apps");
    // A catalogue without a list of apps shows as an empty one rather than as broken.
    return it != jsonTable->end() && it->is_array() ? *it : empty;
}

void MoreGamesData::refresh() {
    // Without a configured catalogue there is nothing to ask anyone for.
    if (url.empty())
        return;
    if (_isRefreshing) {
        gameLog("More Games is already fetching data.");
        return;
    }
    _isRefreshing = true;
    _isReady = false;
    _hasError = false;
    jsonTable.reset();

    auto requester = Utils::create();
    std::weak_ptr<MoreGamesData> weak = weak_from_this();
    requester->httpGet(
        url, [weak, requester](int status, const std::string& headers, const std::string& body) {
            requester->release();
            if (auto self = weak.lock())
                self->onCatalogue(status, headers, body);
        });
    gameLog("HTTP request to %s sent, waiting for response...", url.c_str());
}

void MoreGamesData::useCatalogue(nlohmann::json catalogue) {
    jsonTable = catalogue.is_object() ? std::move(catalogue) : nlohmann::json::object();
    _isRefreshing = false;
    _hasError = false;
    _isReady = true;
}

void MoreGamesData::onCatalogue(int status, const std::string& headers, const std::string& body) {
    gameLog("More Games HTTP code: %d", status);
    gameLog("More Games HTTP response header:\n%s", headers.c_str());
    if (status != 200) {
        gameLog("non-200 HTTP code error.");
        _hasError = true;
    } else if (headers.find("application/json") == std::string::npos) {
        gameLog("not application/json Content-Type error.");
        _hasError = true;
    } else {
        auto parsed = nlohmann::json::parse(unescapeUnicode(body), nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) {
            gameLog("JSON data parse error.");
            _hasError = true;
        } else {
            jsonTable = std::move(parsed);
            resolveAppAddresses();
        }
    }
    if (!jsonTable) {
        _isRefreshing = false;
        return;
    }
    fetchNextIcon(0);
}

void MoreGamesData::resolveAppAddresses() {
    auto list = jsonTable->find("apps");
    if (list == jsonTable->end() || !list->is_array())
        return;
    for (auto& app : *list) {
        if (!app.is_object())
            continue;
        for (const char* key : {"icon", "url", "click_callback"})
            if (auto field = app.find(key); field != app.end() && field->is_string())
                *field = resolveAddress(url, field->get<std::string>());
    }
}

void MoreGamesData::fetchNextIcon(size_t index) {
    const auto& list = apps();
    if (index >= list.size())
        return finishChain();
    const auto& app = list[index];
    auto icon = app.is_object() ? app.find("icon") : app.end();
    if (!app.is_object() || icon == app.end() || !icon->is_string())
        return finishChain();

    const std::string address = icon->get<std::string>();
    std::weak_ptr<MoreGamesData> weak = weak_from_this();
    fetchToCache(address, [weak, index, address](bool success, bool, const std::string& path) {
        auto self = weak.lock();
        if (!self || !self->jsonTable)
            return;
        if (success) {
            gameLog("URL %s saved to file %s", address.c_str(), path.c_str());
            (*self->jsonTable)["apps"][index]["icon_file"] = path;
        } else {
            self->_hasError = true;
            gameLog("download failed for URL %s", address.c_str());
        }
        self->fetchNextIcon(index + 1);
    });
}

void MoreGamesData::finishChain() {
    _isReady = !_hasError;
    if (_isReady) {
        gameLog("More Games is ready, JSON inspect:\n%s", jsonTable->dump(2).c_str());
    } else {
        gameLog("More Games data done with error, may initiate a refresh call to resolve the "
                "problem.");
    }
    _isRefreshing = false;
}

std::optional<std::string> MoreGamesData::cacheNameFor(const std::string& iconUrl) {
    const auto slash = iconUrl.find_last_of('/');
    std::string name = slash == std::string::npos ? iconUrl : iconUrl.substr(slash + 1);
    // The name comes from a downloaded address; anything but a plain file name could write
    // outside the writable folder.
    const bool unsafe = name.empty() || name == "." || name == ".." ||
                        name.find('\\') != std::string::npos ||
                        name.find('\0') != std::string::npos;
    if (unsafe)
        return std::nullopt;
    return name;
}

std::string MoreGamesData::cachePathFor(const std::string& name) {
    return eng::Director::getInstance().getFileUtils().getWritablePath() + name;
}

void MoreGamesData::fetchToCache(const std::string& address, CacheCallback done) {
    const auto name = cacheNameFor(address);
    if (!name) {
        gameLog("refused to cache URL %s: its file name is not a plain name", address.c_str());
        done(false, false, {});
        return;
    }
    const std::string path = cachePathFor(*name);
    if (Utils::isFileExist(path)) {
        gameLog("file cache for URL %s is found, no download required", address.c_str());
        done(true, true, path);
        return;
    }
    gameLog("downloading %s as ... %s", address.c_str(), name->c_str());
    auto requester = Utils::create();
    requester->httpGet(
        address,
        [requester, path, done](int status, const std::string&, const std::string& savedPath) {
            if (savedPath != path) {
                gameLog("warn: the full path of downloaded file (%s) doesn't match the one we "
                        "calculated before.",
                        savedPath.c_str());
            }
            requester->release();
            done(status == 200, false, path);
        },
        true, *name);
}
