// The free list behind `new_<record>` and `free_<record>`.
//
// Records come from large blocks and go back to their own list; a new record
// is always freshly constructed. Under AddressSanitizer a free slot is
// poisoned, so a stale pointer into the pool is reported at its first use.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define VERDANE_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define VERDANE_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define VERDANE_POISON(p, n) ((void)(p), (void)(n))
#define VERDANE_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

template <typename T>
class Pool {
  public:
    Pool() = default;
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    template <typename... Args>
    [[nodiscard]] T* make(Args&&... args) {
        void* slot;
        if (!free_.empty()) {
            slot = free_.back();
            free_.pop_back();
            VERDANE_UNPOISON(slot, sizeof(Slot));
        } else {
            slot = fresh_slot();
            ++fresh_;
        }
        ++in_use_;
        return new (slot) T(std::forward<Args>(args)...);
    }

    void release(T* record) {
        if (!record) return;
        record->~T();
        VERDANE_POISON(record, sizeof(Slot));
        free_.push_back(record);
        --in_use_;
    }

    // Records ever taken from a fresh block, and records now in use.
    [[nodiscard]] std::size_t fresh() const { return fresh_; }
    [[nodiscard]] std::size_t in_use() const { return in_use_; }

  private:
    struct alignas(T) Slot {
        std::byte bytes[sizeof(T)];
    };
    static constexpr std::size_t block_slots = 256;

    void* fresh_slot() {
        if (blocks_.empty() || used_in_block_ == block_slots) {
            blocks_.push_back(std::make_unique<Slot[]>(block_slots));
            used_in_block_ = 0;
        }
        return &blocks_.back()[used_in_block_++];
    }

    std::vector<std::unique_ptr<Slot[]>> blocks_;
    std::size_t used_in_block_ = 0;
    std::vector<void*> free_;
    std::size_t fresh_ = 0;
    std::size_t in_use_ = 0;
};
