#include "frame_damage.h"

#include <unordered_map>

namespace eng {

void addFrameDamage(const std::vector<DrawCommand>& before, const std::vector<DrawCommand>& now,
                    Region& damage, std::vector<MovedQuad>* moved) {
    // The last frame's quads by identity, each list in drawing order.
    std::unordered_map<size_t, std::vector<size_t>> earlier;
    earlier.reserve(before.size());
    for (size_t i = 0; i < before.size(); ++i)
        earlier[before[i].hash()].push_back(i);
    std::unordered_map<size_t, size_t> taken; // hash -> how many of its list are matched
    std::vector<bool> matched(before.size(), false);
    size_t latest = 0; // one past the latest earlier index matched in order
    const auto move = [&](size_t i) {
        damage.add(now[i].box);
        if (moved)
            moved->push_back({i, long(now[i].box.width) * now[i].box.height});
    };
    for (size_t i = 0; i < now.size(); ++i) {
        const DrawCommand& cmd = now[i];
        const size_t h = cmd.hash();
        auto it = earlier.find(h);
        size_t& used = taken[h];
        if (it == earlier.end() || used == it->second.size() ||
            !before[it->second[used]].sameAs(cmd)) {
            move(i); // new, or moved, turned, tinted, clipped ...
            continue;
        }
        const size_t old = it->second[used++];
        matched[old] = true;
        if (old < latest) {
            move(i); // drawn in another order relative to an earlier quad
            continue;
        }
        latest = old + 1;
        if (cmd.texture && before[old].version != cmd.version) {
            const auto changed = cmd.texture->changedSince(before[old].version);
            damage.add(changed ? cmd.boxOf(*changed) : cmd.box);
        }
    }
    for (size_t i = 0; i < before.size(); ++i)
        if (!matched[i])
            damage.add(before[i].box); // gone, or moved away from here
}

} // namespace eng
