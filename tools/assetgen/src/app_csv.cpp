// A sample configuration for the iOS flavour, with harmless example values.
#include "families.hpp"

#include <fstream>
#include <stdexcept>

namespace assetgen {

void writeAppCsv(const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary);
    // Header row, then key, 3.5-inch phone, 4-inch phone, tablet.
    out << "key,iphone4,iphone5,ipad\n"
           "appstore id,000000000,000000000,000000000\n"
           "analytics key,EXAMPLE-ANALYTICS-KEY,EXAMPLE-ANALYTICS-KEY,EXAMPLE-ANALYTICS-KEY\n"
           "banner ad,example-banner-phone,example-banner-phone,example-banner-tablet\n"
           "interstitial ad,example-interstitial-phone,example-interstitial-phone,"
           "example-interstitial-tablet\n"
           "interstitial cp,example-crosspromo-phone,example-crosspromo-phone,"
           "example-crosspromo-tablet\n";
    if (!out) {
        throw std::runtime_error("cannot write app.csv");
    }
}

} // namespace assetgen
