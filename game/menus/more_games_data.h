#pragma once
// The cross-promotion catalogue: a JSON list of other apps fetched over HTTP, with every
// app's icon downloaded into the icon cache in the writable folder and asked for again at most
// once a day (and then only whether it changed). A catalogue that fails is tried again no
// sooner than a delay that doubles with each failure in a row, so a broken server is not asked
// every few seconds for as long as the title screen is up. What a server can make the game
// take is bounded as it arrives: the catalogue's text, each icon's bytes, and all the icons of
// a catalogue together; an icon refused is not asked for again until the catalogue changes.
#include "game/core/app_state.h"
#include "game/core/http_client.h"
#include "game/menus/icon_cache.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class MoreGamesData : public std::enable_shared_from_this<MoreGamesData> {
public:
    // Reports whether the icon is there, whether it came from the cache, and its path.
    using CacheCallback = std::function<void(bool success, bool fromCache, const std::string&)>;

    // The first wait after a failure, and the longest.
    static constexpr double kFirstRetryDelay = 3;
    static constexpr double kLongestRetryDelay = 300;
    // The longest catalogue text taken: the list is cut to 64 apps anyway, and a long list of
    // them takes well under this.
    static constexpr std::size_t kMaxCatalogueBytes = 2u << 20;
    // A catalogue text longer than this is read on a worker, not on the game thread.
    static constexpr std::size_t kParsedInline = 64u << 10;
    // What all the icons of a catalogue may take together: decoded pixels, and bytes.
    static constexpr std::size_t kMaxCataloguePixels = 8u << 20;
    static constexpr std::size_t kMaxCatalogueIconBytes = 4u << 20;
    // How long a kept icon is shown before its server is asked whether it changed.
    static constexpr std::int64_t kIconCheckSeconds = 24 * 60 * 60;

    static std::shared_ptr<MoreGamesData> create(std::string url);
    explicit MoreGamesData(std::string url);

    bool isReady() const { return _isReady; }
    // False when the run has no catalogue address: nothing is fetched, the list stays empty.
    bool isConfigured() const { return !url.empty(); }
    bool hasError() const { return _hasError; }
    bool isRefreshing() const { return _isRefreshing; }
    // The parsed catalogue (always an object), or nullptr while there is none.
    const nlohmann::json* getData() const { return jsonTable ? &*jsonTable : nullptr; }
    // The catalogue's apps in display order; empty when there is no catalogue or no list.
    const nlohmann::json& apps() const;
    // The cached icon file of the app at `index` in apps(), or "" when its icon is not in. A
    // path is bytes of the file system, not text, so it is kept beside the catalogue.
    const std::string& iconFile(size_t index) const;
    // Starts a fetch of the catalogue and then of every icon; ignored while one runs, when
    // the address is empty (no catalogue configured), and after a failure until the retry
    // delay has passed (see retryAt).
    void refresh();
    // Takes a catalogue already in hand with the icon file of each app, by position: ready at
    // once, with nothing fetched (the screen atlas shows the list without a server).
    void useCatalogue(nlohmann::json catalogue, std::vector<std::string> iconFiles);
    // The game time from which a failed catalogue may be fetched again.
    double retryAt() const { return retryAt_; }

    // The name an icon is kept under: its whole address, so only equal addresses share a file.
    static std::string cacheNameFor(const std::string& iconUrl);
    void fetchToCache(const std::string& address, CacheCallback done);

    const std::string url;
    // The wall clock in seconds, for the daily check of icons (tests set their own).
    std::function<std::int64_t()> wallClock;

private:
    void onCatalogue(const G::HttpResponse& answer);
    void catalogueRead(std::optional<nlohmann::json> catalogue, const std::string& why,
                       std::size_t bytes);
    // Refuses the icon for as long as the catalogue stays the same; always false.
    bool refuse(const std::string& address, const std::string& why);
    // Counts a kept icon into the catalogue's budget; false (refused) when it would pass it.
    bool withinBudget(const std::string& address, eng::DeclaredSize size, std::size_t bytes);
    // Takes a kept icon for the app, within the catalogue's budget.
    void useKept(const std::string& address, const std::string& path, const CacheCallback& done);
    void download(const std::string& address, std::optional<std::string> kept,
                  std::optional<IconCache::Freshness> freshness, CacheCallback done);
    // The apps' icon, page and callback addresses, relative to the catalogue's, made absolute.
    void resolveAppAddresses();
    void fetchIcons();
    void iconArrived(size_t index, const std::string& address, bool success,
                     const std::string& path);
    void finishChain();
    void noteOutcome();

    bool _isReady = false;
    bool _hasError = false;
    bool _isRefreshing = false;
    std::optional<nlohmann::json> jsonTable;
    std::vector<std::string> iconFiles_;
    size_t nextIcon_ = 0;
    bool inIconLoop_ = false;
    double retryDelay_ = 0;
    double retryAt_ = 0;
    std::uint64_t catalogueDigest_ = 0;
    std::set<std::string> refused_; // icon addresses, until the catalogue changes
    std::size_t budgetPixels_ = 0, budgetBytes_ = 0;
};
