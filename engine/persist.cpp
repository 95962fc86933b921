/*
 * Nothing is copied here; a non-empty callback runs before afterPersisted returns.
 */
#include "persist.h"

namespace eng {

void persistSoon() {}

void afterPersisted(std::function<void()> done) {
    if (done)
        done();
}

} // namespace eng
