/*
 * Fetches a catalogue of games as JSON and then its icons, one after another, into the icon cache
 * on disk. refresh() starts a run; the answer passes through onCatalogue() and catalogueRead() to
 * fetchIcons(), and finishChain() declares the result ready or failed. _isRefreshing stays set
 * from start to end, so runs started by refresh() do not overlap, and each failed run pushes the
 * next try further off. Answers arrive through weak pointers, so the object may be destroyed while
 * a request is out. Refused icons are remembered across runs, while the pixel and byte budgets
 * start again with each.
 */
#include "game/menus/more_games_data.h"

#include "engine/background_work.h"
#include "engine/director.h"
#include "engine/file_io.h"
#include "game/core/game_log.h"
#include "game/core/main_thread_queue.h"
#include "game/core/utils.h"
#include "game/menus/catalogue_json.h"
#include "game/menus/relative_address.h"

#include <algorithm>
#include <ctime>

namespace {

// With a retry due at 10.000 and the clock at 9.995, 9.995 + 0.0083 is past 10, so the try goes
// ahead instead of being put off for a whole further check.
constexpr double kFrameSlack = 1.0 / 120;

// The director's clock times the retries within a run of the game. Icon checks use wallClock
// instead, because their times are kept on disk and must still mean something after a restart.
double gameTime() {
    return eng::Director::getInstance().now();
}

// FNV-1a: tells one catalogue text from another.
std::uint64_t digestOf(std::string_view text) {
    std::uint64_t h = 14695981039346656037ull;
    // Read as unsigned: a signed char above 127 would be widened with its sign and flip the upper
    // bits of the hash too.
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

} // namespace

// The object must be owned by a shared_ptr. Requests hold weak_from_this(), which is empty for an
// object made any other way, and their answers would then be dropped.
std::shared_ptr<MoreGamesData> MoreGamesData::create(std::string url) {
    return std::make_shared<MoreGamesData>(std::move(url));
}

MoreGamesData::MoreGamesData(std::string u)
    : url(std::move(u)), wallClock([] { return std::int64_t(std::time(nullptr)); }) {}

// The reference points into jsonTable and is good only until the catalogue is next replaced or
// reset, as refresh() does. The empty list is static, so that it can be returned by reference as
// well.
const nlohmann::json& MoreGamesData::apps() const {
    static const nlohmann::json empty = nlohmann::json::array();
    if (!jsonTable)
        return empty;
    auto it = jsonTable->find("apps");
    // A catalogue without a list of apps shows as an empty one rather than as broken.
    return it != jsonTable->end() && it->is_array() ? *it : empty;
}

// An empty text means either that the index is past the end or that this icon has not arrived; the
// caller cannot tell which.
const std::string& MoreGamesData::iconFile(size_t index) const {
    static const std::string none;
    return index < iconFiles_.size() ? iconFiles_[index] : none;
}

// Asks for the catalogue anew unless a run is under way or a failed one is still waiting out its
// delay. After a good run there is no delay. The old catalogue is dropped at once, so apps() is
// empty until the new one has been read.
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
    _isRefreshing = true;
    _isReady = false;
    _hasError = false;
    jsonTable.reset();
    iconFiles_.clear();

    // The budgets belong to one run, as every icon is counted again when it is taken, even from
    // the cache. refused_ is left as it is; only a changed catalogue text clears it.
    budgetPixels_ = budgetBytes_ = 0;

    auto requester = Utils::create();
    std::weak_ptr<MoreGamesData> weak = weak_from_this();
    requester->httpFetch({.url = url, .maxBodyBytes = kMaxCatalogueBytes, .headers = {}},
                         [weak, requester](const G::HttpResponse& answer) {
                             // Released before the weak pointer is tested, so the requester is let
                             // go even when this object no longer exists.
                             requester->release();
                             if (auto self = weak.lock())
                                 self->onCatalogue(answer);
                         });
    gameLog("HTTP request to %s sent, waiting for response...", url.c_str());
}

// Puts a ready catalogue in place without any request. Anything but a JSON object becomes an empty
// one.
void MoreGamesData::useCatalogue(nlohmann::json catalogue, std::vector<std::string> iconFiles) {
    jsonTable = catalogue.is_object() ? std::move(catalogue) : nlohmann::json::object();
    iconFiles_ = std::move(iconFiles);
    // Comes after jsonTable is set, since apps() reads it. It gives each app an entry: three apps
    // with one file get two empty names, and surplus files are cut off.
    iconFiles_.resize(apps().size());
    _isRefreshing = false;
    _hasError = false;
    _isReady = true;
}

// Decides whether the answer is worth parsing. Refusals fall through to the end of the function,
// where the run is closed; the two parsing paths return early and leave that to catalogueRead().
void MoreGamesData::onCatalogue(const G::HttpResponse& answer) {
    gameLog("More Games HTTP code: %d", answer.status);
    gameLog("More Games HTTP response header:\n%s", answer.headers.c_str());
    if (answer.overLimit) {
        gameLog("More Games: the catalogue is larger than %zu bytes; not taken",
                kMaxCatalogueBytes);
        _hasError = true;
    } else if (answer.status != 200) {
        gameLog("non-200 HTTP code error.");
        _hasError = true;
    } else if (answer.headers.find("application/json") == std::string::npos) {
        gameLog("not application/json Content-Type error.");
        _hasError = true;
    } else {
        // Icons refused for this catalogue stay refused until its text changes.
        if (const auto digest = digestOf(answer.body); digest != catalogueDigest_) {
            catalogueDigest_ = digest;
            refused_.clear();
        }
        if (answer.body.size() <= kParsedInline) {
            std::string why;
            auto parsed = catalogue_json::parse(answer.body, &why);
            catalogueRead(std::move(parsed), why, answer.body.size());
            return;
        }
        // A long text is read in the background: the game keeps its frames meanwhile, and the
        // end of the run waits for the reading instead of leaving it to post into a queue
        // that is gone.
        std::weak_ptr<MoreGamesData> weak = weak_from_this();
        // The text is copied into the task because `answer` is only a reference and the task may
        // run after this function has returned.
        eng::runInBackground([weak, body = answer.body] {
            std::string why;
            auto parsed = catalogue_json::parse(body, &why);
            // The result goes back through the main thread's queue, so the members are changed
            // there and the weak pointer is not locked on the background thread.
            G::mainThreadQueue().post(
                [weak, parsed = std::move(parsed), why, size = body.size()]() mutable {
                    if (auto self = weak.lock())
                        self->catalogueRead(std::move(parsed), why, size);
                });
        });
        // _isRefreshing is still set, so a refresh() during the reading is turned away.
        return;
    }
    _isRefreshing = false;
    noteOutcome();
}

// Both ways of parsing end here, with `why` filled in for the log when there is no catalogue. A
// failed parse closes the run; a good one hands it on to the icons.
void MoreGamesData::catalogueRead(std::optional<nlohmann::json> catalogue, const std::string& why,
                                  std::size_t bytes) {
    jsonTable = std::move(catalogue);
    if (!jsonTable) {
        gameLog("JSON data parse error.");
        gameLog("More Games: the catalogue (%zu bytes) is %s", bytes, why.c_str());
        _hasError = true;
        _isRefreshing = false;
        noteOutcome();
        return;
    }
    // Must come before fetchIcons(), which reads the addresses from the catalogue and uses them
    // both for the request and as cache names. iconFiles_ is sized next, because iconArrived()
    // writes into it by index.
    resolveAppAddresses();
    iconFiles_.assign(apps().size(), std::string());
    nextIcon_ = 0;
    fetchIcons();
}

// Rewrites the addresses in place, relative to the catalogue's own. Entries that are not objects
// and fields that are not text are left as they are.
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
        // A copy, because the answer may come much later, when the catalogue it was read from has
        // been replaced.
        const std::string address = icon->get<std::string>();
        std::weak_ptr<MoreGamesData> weak = weak_from_this();
        fetchToCache(address, [weak, index, address](bool success, bool, const std::string& path) {
            auto self = weak.lock();
            // Takes only the answer for the icon being waited for; one with another index, or one
            // that comes when no catalogue is held, is dropped.
            if (!self || !self->jsonTable || self->nextIcon_ != index)
                return;
            self->iconArrived(index, address, success, path);
            if (!self->inIconLoop_)
                self->fetchIcons();
        });
        // nextIcon_ moves only in iconArrived(), so if it has not moved, no answer has come yet.
        // With icons 0 and 1 cached and 2 to be downloaded, the loop takes the first two, stops
        // here at 2, and the answer sets nextIcon_ to 3 and calls fetchIcons() again. inIconLoop_
        // must be cleared first, or that answer would not restart the loop.
        if (nextIcon_ == index) { // a download is under way
            inIconLoop_ = false;
            return;
        }
    }
    inIconLoop_ = false;
    finishChain();
}

// A failed icon does not stop the run: the error is noted and the next icon is tried, but the run
// as a whole will end as not ready.
void MoreGamesData::iconArrived(size_t index, const std::string& address, bool success,
                                const std::string& path) {
    if (success) {
        gameLog("URL %s saved to file %s", address.c_str(), path.c_str());
        iconFiles_[index] = path;
    } else {
        _hasError = true;
        gameLog("download failed for URL %s", address.c_str());
    }
    nextIcon_ = index + 1;
}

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

// To be called once _hasError is final for the run. The first failure doubles 0 and is clamped up
// to kFirstRetryDelay; each further one doubles the delay until kLongestRetryDelay holds it. A
// good run sets it back to 0.
void MoreGamesData::noteOutcome() {
    if (!_hasError) {
        retryDelay_ = 0;
        return;
    }
    retryDelay_ = std::clamp(retryDelay_ * 2, kFirstRetryDelay, kLongestRetryDelay);
    retryAt_ = gameTime() + retryDelay_;
    gameLog("More Games: next try in %.0f seconds at the earliest", retryDelay_);
}

// Finding, checking and storing an icon must all use the same name, so each of them goes through
// here.
std::string MoreGamesData::cacheNameFor(const std::string& iconUrl) {
    return iconUrl;
}

// Returns false so that a caller can log, remember and report the failure in a single expression.
bool MoreGamesData::refuse(const std::string& address, const std::string& why) {
    gameLog("icon %s refused: %s; not asked for again until the catalogue changes", address.c_str(),
            why.c_str());
    refused_.insert(address);
    return false;
}

// Counts an icon only when it fits both budgets, so a refused one uses up nothing and a smaller
// one after it may still fit. An icon of 1024 by 1024 takes 1048576 pixels; landing exactly on a
// limit is allowed.
bool MoreGamesData::withinBudget(const std::string& address, eng::DeclaredSize size,
                                 std::size_t bytes) {
    // Widened before the multiplication, so that large sides do not overflow an int.
    const std::size_t pixels = std::size_t(size.width) * std::size_t(size.height);
    if (budgetPixels_ + pixels > kMaxCataloguePixels)
        return refuse(address, "the catalogue's icons would pass " +
                                   std::to_string(kMaxCataloguePixels) + " pixels together");
    if (budgetBytes_ + bytes > kMaxCatalogueIconBytes)
        return refuse(address, "the catalogue's icons would pass " +
                                   std::to_string(kMaxCatalogueIconBytes) + " bytes together");
    budgetPixels_ += pixels;
    budgetBytes_ += bytes;
    return true;
}

// Answers from the refused list or the cache when it can, calling `done` before it returns;
// fetchIcons() relies on this to tell them from downloads. Otherwise `done` is called when the
// download is answered.
void MoreGamesData::fetchToCache(const std::string& address, CacheCallback done) {
    if (refused_.contains(address)) {
        gameLog("icon %s was refused for this catalogue; not asked for again", address.c_str());
        done(false, false, {});
        return;
    }
    const IconCache cache = IconCache::inWritableFolder();
    const std::string name = cacheNameFor(address);
    auto kept = cache.find(name);
    auto freshness = kept ? cache.freshness(name) : std::nullopt;
    const std::int64_t now = wallClock();
    // A check time in the future, as after the clock was set back, does not count as fresh. With
    // checkedAt 5000 and now 4000 the age is -1000, which would pass the second test alone and
    // keep the icon unchecked until the clock caught up.
    const bool fresh =
        freshness && freshness->checkedAt <= now && now - freshness->checkedAt < kIconCheckSeconds;
    if (kept && fresh) {
        gameLog("file cache for URL %s is found, no download required", address.c_str());
        useKept(address, *kept, done);
        return;
    }
    download(address, std::move(kept), std::move(freshness), std::move(done));
}

// The file is read again rather than taken on its name, since its size is needed for the budgets
// and it may have been changed or removed since it was stored. One that cannot be read is refused
// like one that is not a picture.
void MoreGamesData::useKept(const std::string& address, const std::string& path,
                            const CacheCallback& done) {
    const auto bytes =
        eng::file_io::readRegularFile(path, IconCache::inWritableFolder().limits().maxIconBytes);
    const auto size = bytes ? eng::declaredImageSize(*bytes) : std::nullopt;
    if (!size) {
        done(refuse(address, "the kept file is not a picture"), false, {});
        return;
    }
    if (!withinBudget(address, *size, bytes->size())) {
        done(false, false, {});
        return;
    }
    done(true, true, path);
}

// The server's tags are sent only when there is a kept file to fall back on; without one, an
// answer of "not modified" would leave nothing to show.
void MoreGamesData::download(const std::string& address, std::optional<std::string> kept,
                             std::optional<IconCache::Freshness> freshness, CacheCallback done) {
    const IconCache cache = IconCache::inWritableFolder();
    const std::string name = cacheNameFor(address);
    G::HttpRequest request{
        .url = address, .maxBodyBytes = cache.limits().maxIconBytes, .headers = {}};
    // A kept icon is asked for only if it changed: an unchanged one costs no download.
    if (kept && freshness && !freshness->etag.empty())
        request.headers.push_back("If-None-Match: " + freshness->etag);
    if (kept && freshness && !freshness->lastModified.empty())
        request.headers.push_back("If-Modified-Since: " + freshness->lastModified);
    gameLog("downloading %s as ... %s", address.c_str(), cache.pathFor(name).c_str());
    auto requester = Utils::create();
    std::weak_ptr<MoreGamesData> weak = weak_from_this();
    requester->httpFetch(request, [weak, requester, cache, name, address, kept, freshness,
                                   done](const G::HttpResponse& answer) {
        requester->release();
        auto self = weak.lock();
        if (!self)
            return;
        const std::int64_t now = self->wallClock();
        if (kept && answer.status == 304) {
            // Only the time of the check moves on. The old ETag and Last-Modified are kept for the
            // next question, because the file they describe has not changed.
            IconCache::Freshness checked = freshness.value_or(IconCache::Freshness{});
            checked.checkedAt = now;
            cache.noteFreshness(name, checked);
            self->useKept(address, *kept, done);
            return;
        }
        if (answer.overLimit) {
            done(self->refuse(address, answer.error), false, {});
            return;
        }
        // The check time is not renewed here, so the server is asked again at the next run. The
        // address is not refused either, which leaves a missing icon free to be fetched by a later
        // try.
        if (answer.status != 200) {
            // The server is away: the icon in hand serves until it answers again.
            if (kept)
                self->useKept(address, *kept, done);
            else
                done(false, false, {});
            return;
        }
        // The picture is checked before it is counted, so a body that is no usable icon takes
        // nothing from the budgets, and only one that passes both is written to disk.
        const auto size = cache.check(name, answer.body);
        if (!size) {
            done(self->refuse(address, "not an icon the game shows"), false, {});
            return;
        }
        if (!self->withinBudget(address, *size, answer.body.size())) {
            done(false, false, {});
            return;
        }
        const auto path =
            cache.store(name, answer.body, IconCache::freshnessFrom(answer.headers, now));
        // A store that fails gives no path and is reported as a failed icon, without refusing the
        // address.
        done(path.has_value(), false, path.value_or(""));
    });
}
