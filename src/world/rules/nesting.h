// How deep containers nest. The walks of what lies inside an object (weights,
// counts, extraction, the readers and writers of files) go one call deeper
// for each container, so a nest may be only as deep as no world needs, and
// every way into a container that could make it deeper asks here first.
#pragma once

struct Obj;

// The most containers one object may lie within.
inline constexpr int max_nesting = 100;

// The containers around the object: 0 on a floor or in an inventory.
[[nodiscard]] int containers_around(const Obj& obj);
// The containers inside the object, one within the next, at their deepest:
// 0 for an object that holds nothing.
[[nodiscard]] int nest_height(const Obj& obj);
// Whether the object, with all it holds, may go into the container.
[[nodiscard]] bool nest_fits(const Obj& obj, const Obj& container);
