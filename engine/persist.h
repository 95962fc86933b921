#pragma once
// Files the game writes are kept for the next run. On a desktop a closed file is on the disk;
// a page's folder lives in memory and is copied to the browser's storage (IndexedDB).
#include <functional>

namespace eng {

// A file was written: it is copied to lasting storage soon (right away on a desktop).
void persistSoon();
// `done` runs, on the game thread, once everything written so far is in lasting storage
// (whether or not the copy worked: a failure is logged).
void afterPersisted(std::function<void()> done);

} // namespace eng
