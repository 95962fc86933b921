/*
 * Downloads the catalogue of apps and then its icons, one at a time and in list order. refresh
 * clears the old data and sends the request, onCatalogue parses the answer and completes the
 * addresses, and fetchIcons goes through the list by nextIcon_ until finishChain settles the
 * flags. iconFiles_ runs parallel to the list of apps, with an empty string where there is no
 * file. _isRefreshing keeps a second refresh out until the chain has ended, and noteOutcome sets
 * how long refresh has to wait after an error.
 */
#include "game/menus/more_games_data.h"

#include "engine/director.h"
#include "game/core/game_log.h"
#include "game/core/utils.h"
#include "game/menus/catalogue_json.h"
#include "game/menus/relative_address.h"

#include <algorithm>

namespace {

constexpr double kFrameSlack = 1.0 / 120;

double gameTime() {
    return eng::Director::getInstance().now();
}

} // namespace

// The object must be owned by a shared_ptr: the callbacks hold weak_from_this(), which would
// otherwise be empty, and the answers would be dropped.
std::shared_ptr<MoreGamesData> MoreGamesData::create(std::string url) {
    return std::make_shared<MoreGamesData>(std::move(url));
}

MoreGamesData::MoreGamesData(std::string u) : url(std::move(u)) {}

const nlohmann::json& MoreGamesData::apps() const {
    // Static because a reference to it is returned. The other result refers into jsonTable and
    // holds only until that is replaced.
    static const nlohmann::json empty = nlohmann::json::array();
    if (!jsonTable)
        return empty;
    auto it = jsonTable->find("apps");
    // A catalogue without a list of apps shows as an empty one rather than as broken.
    return it != jsonTable->end() && it->is_array() ? *it : empty;
}

const std::string& MoreGamesData::iconFile(size_t index) const {
    static const std::string none;
    return index < iconFiles_.size() ? iconFiles_[index] : none;
}

void MoreGamesData::refresh() {
    // Without a configured catalogue there is nothing to ask anyone for.
    if (url.empty())
        return;
    if (_isRefreshing) {
        gameLog("More Games is already fetching data.");
        return;
    }
    // A check that comes on the dot of the delay (within a frame) may go ahead.
    if (_hasError && gameTime() + kFrameSlack < retryAt_)
        return;
    // From here until the answer, apps() is empty and iconFile() gives an empty string, even if
    // the last catalogue was good.
    _isRefreshing = true;
    _isReady = false;
    _hasError = false;
    jsonTable.reset();
    iconFiles_.clear();

    auto requester = Utils::create();
    std::weak_ptr<MoreGamesData> weak = weak_from_this();
    requester->httpGet(
        url, [weak, requester](int status, const std::string& headers, const std::string& body) {
            // Released first, so that it happens even when the data object is gone.
            requester->release();
            if (auto self = weak.lock())
                self->onCatalogue(status, headers, body);
        });
    gameLog("HTTP request to %s sent, waiting for response...", url.c_str());
}

void MoreGamesData::useCatalogue(nlohmann::json catalogue, std::vector<std::string> iconFiles) {
    // Anything but an object becomes an empty one, because apps() looks up a key in it.
    jsonTable = catalogue.is_object() ? std::move(catalogue) : nlohmann::json::object();
    iconFiles_ = std::move(iconFiles);
    // Needs the new jsonTable in place, since apps() reads it. Surplus paths are cut off and
    // absent ones become empty.
    iconFiles_.resize(apps().size());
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
        std::string why;
        jsonTable = catalogue_json::parse(body, &why);
        if (!jsonTable) {
            gameLog("JSON data parse error.");
            gameLog("More Games: the catalogue (%zu bytes) is %s", body.size(), why.c_str());
            _hasError = true;
        } else {
            resolveAppAddresses();
        }
    }
    // Covers all three failures: refresh emptied the table, and only a successful parse fills it.
    if (!jsonTable) {
        _isRefreshing = false;
        noteOutcome();
        return;
    }
    iconFiles_.assign(apps().size(), std::string());
    nextIcon_ = 0;
    fetchIcons();
}

// Rewrites the addresses in place, relative to the catalogue's own. It has to run before
// fetchIcons, which downloads from the icon field as it stands.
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

void MoreGamesData::fetchIcons() {
    // Cached and refused icons answer at once: they are taken here, one after another, so a
    // long list never deepens the stack. Only a download leaves the loop, and its answer
    // comes back here.
    inIconLoop_ = true;
    while (true) {
        const size_t index = nextIcon_;
        const auto& list = apps();
        if (index >= list.size())
            break;
        const auto& app = list[index];
        auto icon = app.find("icon");
        if (icon == app.end() || !icon->is_string())
            break;
        const std::string address = icon->get<std::string>();
        std::weak_ptr<MoreGamesData> weak = weak_from_this();
        fetchToCache(address, [weak, index, address](bool success, bool, const std::string& path) {
            auto self = weak.lock();
            // An answer for an index other than the current one is out of date, for instance after
            // useCatalogue and a new refresh, and must not move the chain on.
            if (!self || !self->jsonTable || self->nextIcon_ != index)
                return;
            self->iconArrived(index, address, success, path);
            // An answer given inside the loop only advances nextIcon_, and the loop goes on by
            // itself; a later one has to start the loop again.
            if (!self->inIconLoop_)
                self->fetchIcons();
        });
        // With icons 0 and 1 cached and 2 not, the loop reaches 2, finds it unanswered and
        // returns; the download's answer then sets nextIcon_ to 3 and resumes.
        if (nextIcon_ == index) { // a download is under way
            inIconLoop_ = false;
            return;
        }
    }
    inIconLoop_ = false;
    finishChain();
}

void MoreGamesData::iconArrived(size_t index, const std::string& address, bool success,
                                const std::string& path) {
    if (success) {
        gameLog("URL %s saved to file %s", address.c_str(), path.c_str());
        iconFiles_[index] = path;
    } else {
        // One failed icon does not stop the chain: its slot stays empty and the next is tried, but
        // the whole ends as an error.
        _hasError = true;
        gameLog("download failed for URL %s", address.c_str());
    }
    nextIcon_ = index + 1;
}

// Expects jsonTable to be set. After a failed icon _isReady stays false, though the catalogue and
// the other icons are kept.
void MoreGamesData::finishChain() {
    _isReady = !_hasError;
    if (_isReady) {
        gameLog("More Games is ready, JSON inspect:\n%s",
                catalogue_json::summary(*jsonTable).c_str());
    } else {
        gameLog("More Games data done with error, may initiate a refresh call to resolve the "
                "problem.");
    }
    _isRefreshing = false;
    noteOutcome();
}

void MoreGamesData::noteOutcome() {
    if (!_hasError) {
        retryDelay_ = 0;
        return;
    }
    // Success leaves 0, which the clamp lifts to kFirstRetryDelay; further failures in a row
    // double it up to kLongestRetryDelay.
    retryDelay_ = std::clamp(retryDelay_ * 2, kFirstRetryDelay, kLongestRetryDelay);
    retryAt_ = gameTime() + retryDelay_;
    gameLog("More Games: next try in %.0f seconds at the earliest", retryDelay_);
}

// "art/star.png" gives "star.png", so addresses that end alike share one cached file.
std::string MoreGamesData::cacheNameFor(const std::string& iconUrl) {
    const auto slash = iconUrl.find_last_of('/');
    return slash == std::string::npos ? iconUrl : iconUrl.substr(slash + 1);
}

// done may run before this returns, as it does for a cached icon, so the caller must be ready for
// its answer beforehand. Its second argument tells whether the file came from the cache.
void MoreGamesData::fetchToCache(const std::string& address, CacheCallback done) {
    const IconCache cache = IconCache::inWritableFolder();
    const std::string name = cacheNameFor(address);
    if (auto path = cache.find(name)) {
        gameLog("file cache for URL %s is found, no download required", address.c_str());
        done(true, true, *path);
        return;
    }
    gameLog("downloading %s as ... %s", address.c_str(), name.c_str());
    auto requester = Utils::create();
    requester->httpGet(address, [requester, cache, name, done](int status, const std::string&,
                                                               const std::string& body) {
        requester->release();
        if (status != 200) {
            done(false, false, {});
            return;
        }
        // A picture the cache refuses is reported just like a failed download.
        const auto path = cache.store(name, body);
        done(path.has_value(), false, path.value_or(""));
    });
}
