#pragma once
// Addresses in a downloaded catalogue may be relative to the catalogue's own address, as links
// in a web page are: "art/a.png" next to "http://host:port/dir/catalogue.json" is
// "http://host:port/dir/art/a.png". This lets one catalogue be served from any host and port.
#include <string>

// `reference` resolved against the absolute address `base`. An absolute reference comes back
// unchanged; so does every reference when `base` has no scheme and host to resolve against.
std::string resolveAddress(const std::string& base, const std::string& reference);
