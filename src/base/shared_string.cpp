/*
 * Texts lie in one zeroed block cut into chunks, linked in address order. str_dup takes the first
 * free chunk that fits from the rover on, splits off what it does not need, and turns to malloc
 * when nothing fits; it does not look for an equal text. Sharing comes from copies of a
 * SharedString and from the boot hash, both of which raise a chunk's usage, while free_string
 * lowers it. The rover, counters and hash sit in one StringSpace without a lock, so calls from
 * several threads must not overlap.
 */
#include "base/shared_string.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/log.h"

const char str_empty[1] = "";

namespace {

// A chunk header; the text of a used chunk follows it.
struct Chunk {
    Chunk* next;
    std::uint32_t size;  // bytes of text area after the header
    std::int32_t usage;  // 0 free, else the number of references
};
// The steps between a chunk and its text count on this size. As a multiple of 8 it keeps each
// split-off header aligned once str_dup has rounded the text area.
static_assert(sizeof(Chunk) == 16);

constexpr int max_chunks = 20;
constexpr std::uint32_t chunk_area = 65520;
constexpr std::size_t space_bytes = std::size_t{max_chunks} * chunk_area;
constexpr std::size_t header = sizeof(Chunk);
constexpr std::size_t largest_in_space = 16383;  // longer texts go to the heap
constexpr int frees_before_merge = 1000;

struct StringSpace {
    char* start = nullptr;
    char* top = nullptr;
    Chunk* first = nullptr;
    // Where str_dup starts its search, or null when no chunk is free. After a split it may have
    // passed smaller free chunks; free_string and defrag_heap bring it back.
    Chunk* rover = nullptr;
    int frees = 0;
    StringSpaceStats stats;
    bool full_reported = false;
    bool hash_active = false;
    std::vector<std::vector<const char*>> hash;
    // The smallest size that found no free chunk from the rover on, while no
    // chunk has been freed and the rover has stayed: a search for as much or
    // more would walk the same full chain in vain. 0 when unknown.
    std::size_t no_fit = 0;
};

// Never destroyed: records held by other files' statics (the system record,
// the greeting) give their strings back in the exit handlers, in whatever
// order those run, and whenever the program ends, even half way through the boot.
StringSpace& the_space() {
    static auto* const space = new StringSpace;
    return *space;
}

// Valid only for the start of a text in the space: a pointer into the middle of a text, or to a
// heap text, would have unrelated bytes read as a header.
Chunk* chunk_of(const char* text) { return reinterpret_cast<Chunk*>(const_cast<char*>(text) - header); }
char* text_of(Chunk* chunk) { return reinterpret_cast<char*>(chunk) + header; }

Chunk* first_free_from(Chunk* from, std::size_t size) {
    for (Chunk* c = from; c; c = c->next)
        if (c->usage == 0 && c->size >= size) return c;
    return nullptr;
}

Chunk* lowest_free() {
    for (Chunk* c = the_space().first; c; c = c->next)
        if (c->usage == 0) return c;
    return nullptr;
}

const char* heap_copy(std::string_view text) {
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (!copy) std::abort();
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    ++the_space().stats.heap_strings;
    the_space().stats.heap_bytes += static_cast<long>(text.size() + 1);
    return copy;
}

}  // namespace

void init_string_space() {
    // str_dup and set_string_hash_active call this on first need, so a second call must leave the
    // existing block alone.
    if (the_space().start) return;
    log_string("SSM: allocating shared string space of %ld bytes.", static_cast<long>(space_bytes));
    the_space().start = static_cast<char*>(std::calloc(1, space_bytes));
    if (!the_space().start) {
        bug("[SSM] Cant allocate shared string space.");
        std::exit(1);
    }
    the_space().top = the_space().start + space_bytes;
    Chunk* previous = nullptr;
    for (int i = 0; i < max_chunks; ++i) {
        auto* chunk = reinterpret_cast<Chunk*>(the_space().start + std::size_t{chunk_area} * i);
        *chunk = Chunk{nullptr, static_cast<std::uint32_t>(chunk_area - header), 0};
        if (previous)
            previous->next = chunk;
        else
            the_space().first = chunk;
        previous = chunk;
    }
    the_space().rover = the_space().first;
    the_space().stats.total_bytes = static_cast<long>(space_bytes);
    // The bucket count must match the mask in hash_string, whose results run from 0 to 1023.
    the_space().hash.assign(1024, {});
}

bool in_string_space(const char* text) {
    return text >= the_space().start && text < the_space().top && the_space().start;
}

int string_references(const char* text) { return in_string_space(text) ? chunk_of(text)->usage : 0; }

const char* str_dup(std::string_view text) {
    if (text.empty()) return str_empty;
    if (!the_space().start) init_string_space();
    if (text.size() > largest_in_space) return heap_copy(text);

    std::size_t size = text.size() + 1;
    // Rounds header and text together up to a multiple of 8. "hello" needs 6 bytes with its
    // terminator: 6 + 16 + 7 is 29, rounded down to 24, which leaves a text area of 8.
    size = ((size + header + 7) & ~std::size_t{7}) - header;

    if (!the_space().rover) {
        if (!the_space().full_reported) {
            bug("[SSM] The shared string heap is full!");
            the_space().full_reported = true;
        }
        return heap_copy(text);
    }
    Chunk* found = nullptr;
    if (!the_space().no_fit || size < the_space().no_fit) {
        found = first_free_from(the_space().rover, size);
        if (!found) the_space().no_fit = size;
    }
    // The walk over all chunks is made only after enough frees to promise merges. defrag_heap sets
    // the count back to 0, so a space that stays full does not repeat the walk for each new text.
    if (!found && the_space().frees >= frees_before_merge) {
        bug("[SSM] Attempting to optimize shared string heap.");
        if (defrag_heap() > 0 && the_space().rover) found = first_free_from(the_space().rover, size);
    }
    if (!found) return heap_copy(text);

    // The rover is about to move, so what was learned from its old place no longer holds.
    the_space().no_fit = 0;
    const std::size_t rest = found->size - size;
    // A remainder is split off only if it can hold a header; a smaller one stays with this chunk.
    // Taking 8 bytes from a fresh area of 65504 leaves 65496, so the split chunk gets an area of
    // 65480.
    if (rest >= header) {
        auto* split = reinterpret_cast<Chunk*>(text_of(found) + size);
        *split = Chunk{found->next, static_cast<std::uint32_t>(rest - header), 0};
        found->next = split;
        found->size = static_cast<std::uint32_t>(size);
        found->usage = 1;
        the_space().rover = split;
    } else {
        found->usage = 1;
        // Nothing was split off, so no free chunk is at hand and the search restarts from the
        // front of the list. With none left the rover becomes null, and later texts go to the heap
        // until a chunk is freed.
        the_space().rover = lowest_free();
    }
    std::memcpy(text_of(found), text.data(), text.size());
    text_of(found)[text.size()] = '\0';
    ++the_space().stats.space_strings;
    the_space().stats.space_bytes += static_cast<long>(found->size + header);
    return text_of(found);
}

void free_string(const char* text) {
    if (!text || text == str_empty) return;
    if (in_string_space(text)) {
        Chunk* chunk = chunk_of(text);
        if (--chunk->usage < 0) {
            bug("SSM:free_string: multiple free or invalid string.");
            bug("%s", std::string_view(text));
            chunk->usage = 0;
            return;
        }
        // Other holders remain. The counters below follow chunks in use, not references, so they
        // change with the last one.
        if (chunk->usage > 0) return;
        ++the_space().frees;
        the_space().no_fit = 0;
        --the_space().stats.space_strings;
        the_space().stats.space_bytes -= static_cast<long>(chunk->size + header);
        // The hash holds no reference of its own, so the entry must go with the last holder;
        // otherwise a lookup could hand out a chunk that has been reused. The bucket is found from
        // the text, which is still intact here.
        if (the_space().hash_active) {
            auto& bucket = the_space().hash[hash_string(text)];
            std::erase(bucket, text);
        }
        // Address order is list order, so a lower address means an earlier chunk and the next
        // search will reach it.
        if (!the_space().rover || chunk < the_space().rover) the_space().rover = chunk;
        return;
    }
    const long bytes = static_cast<long>(std::strlen(text) + 1);
    if (the_space().stats.heap_strings - 1 < 0 || the_space().stats.heap_bytes - bytes < 0) {
        bug("SSM:free_string: string free from outside SS space.");
        bug("%s", std::string_view(text));
    } else {
        --the_space().stats.heap_strings;
        the_space().stats.heap_bytes -= bytes;
    }
    std::free(const_cast<char*>(text));
}

// Joins neighbouring free chunks into runs in one pass and sets the rover to the first free chunk.
// Used chunks do not move, so pointers to their texts stay good. Returns the number of merges.
int defrag_heap() {
    int merges = 0;
    the_space().rover = nullptr;
    the_space().no_fit = 0;
    Chunk* run = nullptr;
    for (Chunk* c = the_space().first; c; c = c->next) {
        if (c->usage != 0) {
            run = nullptr;
            continue;
        }
        if (!the_space().rover) the_space().rover = c;
        if (!run) {
            run = c;
            continue;
        }
        if (std::size_t{run->size} + c->size <= chunk_area) {
            // The absorbed header becomes text area too: runs of 24 and 40 give 24 + 40 + 16 = 80.
            run->size += c->size + static_cast<std::uint32_t>(header);
            run->next = c->next;
            ++merges;
            // The absorbed chunk is out of the list, so the loop goes on from the run, whose next
            // is now the chunk after it.
            c = run;
        } else {
            run = c;
        }
    }
    if (merges)
        bug("[SSM] defrag_heap : made %d block merges.", merges);
    else
        bug("[SSM] defrag_heap : resulted in 0 merges.");
    the_space().frees = 0;
    return merges;
}

StringSpaceStats string_space_stats() { return the_space().stats; }

// Only the first 32 characters count, so long texts that begin alike share a bucket and are told
// apart by the full comparison in lookup_string_hash. "ab" gives 97 * 33 + 98 = 3299, and its low
// ten bits are 227.
int hash_string(std::string_view text) {
    unsigned h = 0;
    for (std::size_t i = 0; i < text.size() && i < 32; ++i)
        h = h * 33 + static_cast<unsigned>(static_cast<signed char>(text[i]));
    return static_cast<int>(h & 1023);
}

// Returns the text without adding a reference; from_file does that through str_dup_shared.
const char* lookup_string_hash(std::string_view text) {
    if (!the_space().hash_active || text.empty()) return nullptr;
    for (const char* s : the_space().hash[hash_string(text)])
        if (s[0] == text[0] && text == s) return s;
    return nullptr;
}

void add_string_hash(const char* text) {
    // Heap texts are refused: they have no count to share, and free_string takes entries out of
    // the hash only for texts in the space.
    if (!the_space().hash_active || !text || !*text || !in_string_space(text)) return;
    auto& bucket = the_space().hash[hash_string(text)];
    bucket.insert(bucket.begin(), text);
}

void free_string_hash() {
    the_space().hash_active = false;
    // Drops only the pointers; the texts stay with their holders.
    for (auto& bucket : the_space().hash) bucket.clear();
}

void set_string_hash_active(bool active) {
    // The buckets are made with the space, and an active hash without them would be indexed out of
    // range.
    if (!the_space().start) init_string_space();
    the_space().hash_active = active;
}

// Another reference to a text that a SharedString already holds.
const char* SharedString::str_dup_shared(const char* text) {
    if (!text || !*text) return str_empty;
    // A heap text carries no count, so each holder needs a copy of its own.
    if (!in_string_space(text)) return str_dup(text);
    Chunk* chunk = chunk_of(text);
    if (chunk->usage <= 0)
        bug("str_dup : invalid str");
    else
        ++chunk->usage;
    return text;
}

SharedString SharedString::from_file(std::string_view text) {
    SharedString result;
    if (const char* found = lookup_string_hash(text)) {
        result.text_ = str_dup_shared(found);
        return result;
    }
    result.text_ = str_dup(text);
    add_string_hash(result.text_);
    return result;
}
