// A growable text for long listings, in the fixed size classes of the old
// allocator: it grows to at most 32704 bytes and then ignores further text.
#pragma once

#include <string>
#include <string_view>

#include "base/format.h"

[[nodiscard]] int get_buf_size(int bytes);  // the smallest class of at least `bytes`, or -1

class TextBuffer {
  public:
    explicit TextBuffer(int size = 1024);

    void add(std::string_view text);
    // colour_center and colour_pad of the text, added without a text of their own.
    void add_centered(std::string_view text, int width);
    void add_padded(std::string_view text, int width);
    template <typename... Args>
    int printf(FormatString<std::type_identity_t<Args>...> fmt, const Args&... args) {
        // Formatted into a text kept for the purpose, so that a line costs no allocation.
        static std::string line;
        line.clear();
        format_to<Args...>(line, fmt, args...);
        return add_formatted(fmt.text(), line);
    }
    void clear();

    [[nodiscard]] const std::string& text() const { return text_; }
    [[nodiscard]] int size() const { return size_; }
    [[nodiscard]] bool overflowed() const { return overflowed_; }

  private:
    int add_formatted(std::string_view fmt, const std::string& text);
    std::string text_;
    int size_;
    bool overflowed_ = false;
};
