// An intrusive doubly linked list, named by the member that links its records.
//
// Walking a list skips records marked `deleted` and survives the loop's body
// removing or moving any element, the current one or another: every live walk
// is registered with its list and is stepped past a record that leaves it.
#pragma once

#include <cassert>
#include <cstddef>
#include <iterator>

template <typename T>
struct ListLink {
    T* prev = nullptr;
    T* next = nullptr;
    const void* owner = nullptr;  // the List this record is on, or none

    ListLink() = default;
    // A copied record is on no list.
    ListLink(const ListLink&) {}
    // Assignment leaves the links alone, so assigning to oneself is harmless.
    ListLink& operator=(const ListLink&) { return *this; }  // NOLINT(bugprone-unhandled-self-assignment)

    [[nodiscard]] bool linked() const { return owner != nullptr; }
};

namespace list_detail {
template <typename T>
concept Deletable = requires(const T& t) {
    bool(t.deleted);
};

template <typename T>
bool skipped(const T* record) {
    if constexpr (Deletable<T>)
        return record->deleted;
    else
        return false;
}
}  // namespace list_detail

template <typename T, ListLink<T> T::*Link>
class List {
  public:
    List() = default;
    List(const List&) = delete;
    List& operator=(const List&) = delete;
    ~List() { clear(); }

    [[nodiscard]] T* front() const { return first_; }
    [[nodiscard]] T* back() const { return last_; }
    [[nodiscard]] bool empty() const { return first_ == nullptr; }
    [[nodiscard]] std::size_t size() const { return size_; }
    [[nodiscard]] bool contains(const T& record) const { return (record.*Link).owner == this; }

    static T* next_of(const T& record) { return (record.*Link).next; }
    static T* prev_of(const T& record) { return (record.*Link).prev; }

    void push_front(T& record) { insert_before(first_, record); }
    void push_back(T& record) { insert_before(nullptr, record); }

    // Inserts `record` before `position`; a null position appends.
    void insert_before(T* position, T& record) {
        auto& link = record.*Link;
        assert(!link.linked());
        link.owner = this;
        link.next = position;
        link.prev = position ? (position->*Link).prev : last_;
        if (link.prev)
            (link.prev->*Link).next = &record;
        else
            first_ = &record;
        if (position)
            (position->*Link).prev = &record;
        else
            last_ = &record;
        ++size_;
    }

    void remove(T& record) {
        auto& link = record.*Link;
        if (link.owner != this) return;
        for (Walk* walk = walks_; walk; walk = walk->outer)
            if (walk->next == &record) walk->next = link.next;
        if (link.prev)
            (link.prev->*Link).next = link.next;
        else
            first_ = link.next;
        if (link.next)
            (link.next->*Link).prev = link.prev;
        else
            last_ = link.prev;
        link = ListLink<T>{};
        link.owner = nullptr;
        --size_;
    }

    void clear() {
        while (first_) remove(*first_);
    }

    // A walk over the list; records added during the walk behind the current
    // one are visited too, as with a plain linked-list loop.
    class Walk {
      public:
        explicit Walk(const List& list) : list_(const_cast<List&>(list)), outer(list_.walks_) {
            list_.walks_ = this;
            next = list_.first_;
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
        ~Walk() {
            Walk** slot = &list_.walks_;
            while (*slot != this) slot = &(*slot)->outer;
            *slot = outer;
        }

        // The next live record, or none at the end.
        T* step() {
            while (next) {
                T* record = next;
                next = (record->*Link).next;
                if (!list_detail::skipped(record)) return record;
            }
            return nullptr;
        }

      private:
        friend class List;
        List& list_;
        Walk* outer;
        T* next = nullptr;
    };

    // The iterator of a range-for holds its walk; range-for never copies it.
    class iterator {
      public:
        explicit iterator(const List& list) : walk_(list), current_(walk_.step()) {}
        iterator(const iterator&) = delete;
        iterator& operator=(const iterator&) = delete;
        T& operator*() const { return *current_; }
        T* operator->() const { return current_; }
        iterator& operator++() {
            current_ = walk_.step();
            return *this;
        }
        bool operator!=(std::default_sentinel_t) const { return current_ != nullptr; }

      private:
        Walk walk_;
        T* current_;
    };

    iterator begin() const { return iterator(*this); }
    std::default_sentinel_t end() const { return {}; }

    // Every record, deleted ones too; the caller must not change the list.
    template <typename F>
    void for_each_raw(F&& f) const {
        for (T* record = first_; record; record = (record->*Link).next) f(*record);
    }

  private:
    T* first_ = nullptr;
    T* last_ = nullptr;
    std::size_t size_ = 0;
    Walk* walks_ = nullptr;
};
