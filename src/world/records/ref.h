// A pointer to a character or an object that is held across pulses.
//
// Every `Ref` registers with the record it points to; when that record leaves
// the world, `forget` nulls every reference to it at once, so nothing holds a
// dangling pointer until the purge frees it. A record that may be held this
// way has a member `Referrers<T> referrers`.
#pragma once

template <typename T>
class Referrers;

template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(T* target) { attach(target); }  // NOLINT: a pointer converts
    Ref(const Ref& other) { attach(other.target_); }
    Ref& operator=(const Ref& other) {
        if (this != &other) reset(other.target_);
        return *this;
    }
    Ref& operator=(T* target) {
        reset(target);
        return *this;
    }
    ~Ref() { detach(); }

    [[nodiscard]] T* get() const { return target_; }
    operator T*() const { return target_; }  // NOLINT: reads as a pointer
    T* operator->() const { return target_; }
    T& operator*() const { return *target_; }

    void reset(T* target = nullptr) {
        if (target == target_) return;
        detach();
        attach(target);
    }

  private:
    friend class Referrers<T>;

    void attach(T* target) {
        target_ = target;
        if (target) target->referrers.link(*this);
    }
    void detach() {
        if (target_) target_->referrers.unlink(*this);
        target_ = nullptr;
    }

    T* target_ = nullptr;
    Ref* prev_ = nullptr;
    Ref* next_ = nullptr;
};

// The references held to one record; a copied record is referred to by none.
template <typename T>
class Referrers {
  public:
    Referrers() = default;
    Referrers(const Referrers&) {}
    // Assignment keeps the record's own referrers, so assigning to oneself is harmless.
    Referrers& operator=(const Referrers&) { return *this; }  // NOLINT(bugprone-unhandled-self-assignment)
    ~Referrers() { forget(); }

    // Nulls every reference to the record.
    void forget() {
        while (first_) {
            Ref<T>* ref = first_;
            first_ = ref->next_;
            ref->target_ = nullptr;
            ref->prev_ = ref->next_ = nullptr;
        }
    }
    [[nodiscard]] bool empty() const { return first_ == nullptr; }

  private:
    friend class Ref<T>;

    void link(Ref<T>& ref) {
        ref.prev_ = nullptr;
        ref.next_ = first_;
        if (first_) first_->prev_ = &ref;
        first_ = &ref;
    }
    void unlink(Ref<T>& ref) {
        if (ref.prev_)
            ref.prev_->next_ = ref.next_;
        else
            first_ = ref.next_;
        if (ref.next_) ref.next_->prev_ = ref.prev_;
        ref.prev_ = ref.next_ = nullptr;
    }

    Ref<T>* first_ = nullptr;
};
