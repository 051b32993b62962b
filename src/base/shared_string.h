// The shared string space: reference-counted texts for every record field.
//
// `str_dup` places a text in one large block of chunks, or adds a reference
// when the text already lies there; `free_string` drops one. While the world
// boots, equal texts read from files share one chunk through a hash. When the
// space is full, or a text is very long, it lives on the heap instead.
// Game code holds texts as `SharedString` and never calls these by hand.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct StringSpaceStats {
    long space_strings = 0;  // strings in the space
    long space_bytes = 0;    // their bytes, headers included
    long heap_strings = 0;
    long heap_bytes = 0;
    long total_bytes = 0;  // the size of the space
};

void init_string_space();
[[nodiscard]] const char* str_dup(std::string_view text);
void free_string(const char* text);
int defrag_heap();
[[nodiscard]] StringSpaceStats string_space_stats();
[[nodiscard]] bool in_string_space(const char* text);
[[nodiscard]] int string_references(const char* text);  // 0 outside the space

// The boot hash: texts read from files while booting are shared through it.
[[nodiscard]] int hash_string(std::string_view text);
[[nodiscard]] const char* lookup_string_hash(std::string_view text);
void add_string_hash(const char* text);
void free_string_hash();
void set_string_hash_active(bool active);

extern const char str_empty[1];

class SharedString {
  public:
    SharedString() = default;
    SharedString(std::string_view text) : text_(str_dup(text)) {}  // NOLINT: a text converts
    SharedString(const char* text)
        : text_(str_dup(text ? std::string_view(text) : std::string_view())) {}  // NOLINT
    SharedString(const std::string& text) : text_(str_dup(text)) {}              // NOLINT
    SharedString(const SharedString& other) : text_(str_dup_shared(other.text_)) {}
    SharedString(SharedString&& other) noexcept : text_(other.text_) { other.text_ = str_empty; }
    SharedString& operator=(const SharedString& other) {
        if (this != &other) {
            const char* copy = str_dup_shared(other.text_);
            free_string(text_);
            text_ = copy;
        }
        return *this;
    }
    SharedString& operator=(SharedString&& other) noexcept {
        std::swap(text_, other.text_);
        return *this;
    }
    SharedString& operator=(std::string_view text) {
        const char* copy = str_dup(text);
        free_string(text_);
        text_ = copy;
        return *this;
    }
    SharedString& operator=(const char* text) { return *this = std::string_view(text ? text : ""); }
    SharedString& operator=(const std::string& text) { return *this = std::string_view(text); }
    ~SharedString() { free_string(text_); }

    // Shares the chunk of a text found in the boot hash (or adds it there).
    static SharedString from_file(std::string_view text);

    [[nodiscard]] const char* c_str() const { return text_; }
    [[nodiscard]] std::string_view view() const { return text_; }
    operator std::string_view() const { return text_; }  // NOLINT: reads as a text
    [[nodiscard]] std::string str() const { return text_; }
    [[nodiscard]] bool empty() const { return *text_ == '\0'; }
    [[nodiscard]] std::size_t size() const { return view().size(); }
    [[nodiscard]] char operator[](std::size_t i) const { return text_[i]; }
    bool operator==(const SharedString& other) const { return view() == other.view(); }
    bool operator==(std::string_view other) const { return view() == other; }
    bool operator==(const char* other) const { return view() == std::string_view(other); }

  private:
    static const char* str_dup_shared(const char* text);
    const char* text_ = str_empty;
};
