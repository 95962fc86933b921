#pragma once
// The cross-promotion catalogue: a JSON list of other apps fetched over HTTP, with every
// app's icon downloaded once into a file cache in the writable folder.
#include "game/core/app_state.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class MoreGamesData : public std::enable_shared_from_this<MoreGamesData> {
public:
    // Reports whether the icon is there, whether it came from the cache, and its path.
    using CacheCallback = std::function<void(bool success, bool fromCache, const std::string&)>;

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
    // Starts a fetch of the catalogue and then of every icon; ignored while one runs and when
    // the address is empty (no catalogue configured).
    void refresh();
    // Takes a catalogue already in hand whose apps carry their cached `icon_file`: ready at
    // once, with nothing fetched (the screen atlas shows the list without a server).
    void useCatalogue(nlohmann::json catalogue);

    // The cache file of an icon address: the writable folder plus the part after the last "/".
    static std::string cachePathFor(const std::string& name);
    // The cache name of an icon address, or nullopt when it could not be a plain file name.
    static std::optional<std::string> cacheNameFor(const std::string& iconUrl);
    void fetchToCache(const std::string& address, CacheCallback done);

    const std::string url;

private:
    void onCatalogue(int status, const std::string& headers, const std::string& body);
    // The apps' icon, page and callback addresses, relative to the catalogue's, made absolute.
    void resolveAppAddresses();
    void fetchNextIcon(size_t index);
    void finishChain();

    bool _isReady = false;
    bool _hasError = false;
    bool _isRefreshing = false;
    std::optional<nlohmann::json> jsonTable;
};
