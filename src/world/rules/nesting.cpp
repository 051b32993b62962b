/*
 * Measures nests by following in_obj outward and by walking contains inward with an explicit stack
 * of open containers, then weighs both against max_nesting.
 */
#include "world/rules/nesting.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "world/records/object.h"

int containers_around(const Obj& obj) {
    int around = 0;
    for (const Obj* c = obj.in_obj; c; c = c->in_obj) ++around;
    return around;
}

int nest_height(const Obj& obj) {
    if (obj.contains.empty()) return 0;
    int height = 0;
    std::vector<std::pair<const Obj*, int>> open{{&obj, 0}};
    while (!open.empty()) {
        const auto [outer, depth] = open.back();
        open.pop_back();
        height = std::max(height, depth);
        for (const Obj& inside : outer->contains) open.emplace_back(&inside, depth + 1);
    }
    return height;
}

bool nest_fits(const Obj& obj, const Obj& container) {
    const int around = containers_around(container) + 1;
    // For a container that already lies in 98 others, around is 99: an object of height 1 fits,
    // one of height 2 does not.
    return around <= max_nesting && nest_height(obj) <= max_nesting - around;
}
