#include "base/text_buffer.h"

#include "base/colour.h"
#include "base/log.h"

namespace {
constexpr int size_classes[] = {4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 8192, 16384, 32704};
constexpr int largest_class = 32704;
}  // namespace

int get_buf_size(int bytes) {
    for (int size : size_classes)
        if (size >= bytes) return size;
    return -1;
}

TextBuffer::TextBuffer(int size) {
    size_ = get_buf_size(size);
    if (size_ < 0) {
        bug("new_buf: a buffer of %d bytes is too large; using %d.", size, largest_class);
        size_ = largest_class;
    }
    text_.reserve(static_cast<std::size_t>(size_));
}

void TextBuffer::add(std::string_view text) {
    if (overflowed_ || text.empty()) return;
    const long long needed = static_cast<long long>(text_.size()) + static_cast<long long>(text.size()) + 1;
    if (size_ < needed) {
        const long long wanted = static_cast<long long>(size_) + static_cast<long long>(text.size()) + 1;
        const int grown = wanted > largest_class ? -1 : get_buf_size(static_cast<int>(wanted));
        if (grown < 0) {
            bug("add_buf: the buffer cannot grow beyond %d bytes.", largest_class);
            overflowed_ = true;
            return;
        }
        size_ = grown;
    }
    text_.append(text);
}

// Each piece is built in a text kept for the purpose, as a formatted line is.
void TextBuffer::add_centered(std::string_view text, int width) {
    static std::string piece;
    piece.clear();
    colour_center_to(piece, text, width);
    add(piece);
}

void TextBuffer::add_padded(std::string_view text, int width) {
    static std::string piece;
    piece.clear();
    colour_pad_to(piece, text, width);
    add(piece);
}

int TextBuffer::add_formatted(std::string_view fmt, const std::string& text) {
    if (text.size() >= 4095) {
        bug("Overflow when printing string %s", fmt);
        return static_cast<int>(text.size());
    }
    add(text);
    return static_cast<int>(text.size());
}

void TextBuffer::clear() {
    text_.clear();
    overflowed_ = false;
}
