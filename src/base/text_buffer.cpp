#include "base/text_buffer.h"

#include <algorithm>

#include "base/colour.h"
#include "base/log.h"
#include "base/short_copy.h"

namespace {
constexpr int size_classes[] = {4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 8192, 16384, 32704};
constexpr int largest_class = 32704;
}  // namespace

int get_buf_size(int bytes) {
    for (int size : size_classes)
        if (size >= bytes) return size;
    return -1;
}

TextBuffer::TextBuffer(int size) { restart(size); }

void TextBuffer::restart(int size) {
    text_.clear();
    overflowed_ = false;
    size_ = get_buf_size(size);
    if (size_ < 0) {
        bug("new_buf: a buffer of %d bytes is too large; using %d.", size, largest_class);
        size_ = largest_class;
    }
    text_.reserve(static_cast<std::size_t>(size_));
}

bool TextBuffer::room_for(std::size_t at, std::size_t length) {
    const long long needed = static_cast<long long>(at) + static_cast<long long>(length) + 1;
    if (size_ >= needed) return true;
    const long long wanted = static_cast<long long>(size_) + static_cast<long long>(length) + 1;
    const int grown = wanted > largest_class ? -1 : get_buf_size(static_cast<int>(wanted));
    if (grown < 0) {
        bug("add_buf: the buffer cannot grow beyond %d bytes.", largest_class);
        overflowed_ = true;
        return false;
    }
    size_ = grown;
    return true;
}

void TextBuffer::add_checked(std::string_view text) {
    if (overflowed_ || text.empty()) return;
    if (room_for(text_.size(), text.size())) text_.append(text);
}

void TextBuffer::keep_added_checked(std::size_t before) {
    const std::size_t length = text_.size() - before;
    if (overflowed_ || length == 0) return text_.resize(before);
    if (!room_for(before, length)) text_.resize(before);
}

// Each piece is written onto the end of the text, as a formatted line is.
void TextBuffer::add_centered(std::string_view text, int width) {
    const std::size_t before = text_.size();
    colour_center_to(text_, text, width);
    keep_added(before);
}

void TextBuffer::add_padded(std::string_view text, int width) {
    const std::size_t before = text_.size();
    colour_pad_to(text_, text, width);
    keep_added(before);
}

void TextBuffer::center_added(std::size_t before, int width) {
    colour_center_tail(text_, before, width);
    keep_added(before);
}

void TextBuffer::pad_added(std::size_t before, int width) {
    colour_pad_tail(text_, before, width);
    keep_added(before);
}

int TextBuffer::keep_formatted(std::string_view fmt, std::size_t before) {
    const std::size_t length = text_.size() - before;
    if (length >= longest_line) {
        text_.resize(before);
        bug("Overflow when printing string %s", fmt);
        return static_cast<int>(length);
    }
    keep_added(before);
    return static_cast<int>(length);
}

void TextBuffer::clear() {
    text_.clear();
    overflowed_ = false;
}

NumberLine::NumberLine(std::initializer_list<std::string_view> texts,
                       std::initializer_list<DecimalField> fields) {
    numbers_ = std::min({fields.size(), texts.size() == 0 ? 0 : texts.size() - 1, most_numbers});
    std::copy_n(texts.begin(), std::min(texts.size(), numbers_ + 1), texts_.begin());
    std::copy_n(fields.begin(), numbers_, fields_.begin());
    for (std::size_t i = 0; i <= numbers_; ++i) {
        bytes_ += texts_[i].size();
        width_ += colour_strlen(texts_[i]);
        if (i < numbers_ && colour_ends_open(texts_[i])) measured_ = false;
    }
}

// The line is laid on blanks, which serve as the padding around it and
// before each number narrower than its field.
void TextBuffer::put_numbers(const NumberLine& line, const NumberLine::Numbers& numbers, std::size_t before,
                             std::size_t after) {
    const std::size_t start = text_.size();
    text_.resize(start + before + line.bytes_ + numbers.bytes + after, ' ');
    char* at = text_.data() + start + before;
    for (std::size_t i = 0; i < line.numbers_; ++i) {
        copy_short(at, line.texts_[i].data(), line.texts_[i].size());
        at += line.texts_[i].size();
        const std::size_t field =
            std::max(numbers.lengths[i], static_cast<std::size_t>(std::max(line.fields_[i].width, 0)));
        write_decimal(at + field - numbers.lengths[i], numbers.values[i],
                      {.precision = line.fields_[i].precision});
        at += field;
    }
    copy_short(at, line.texts_[line.numbers_].data(), line.texts_[line.numbers_].size());
}

NumberLine::Numbers NumberLine::numbers(std::initializer_list<long long> values) const {
    Numbers numbers;
    std::copy_n(values.begin(), std::min(values.size(), numbers_), numbers.values);
    for (std::size_t i = 0; i < numbers_; ++i) {
        numbers.lengths[i] = decimal_length(numbers.values[i], {.precision = fields_[i].precision});
        numbers.bytes +=
            std::max(numbers.lengths[i], static_cast<std::size_t>(std::max(fields_[i].width, 0)));
    }
    return numbers;
}

void TextBuffer::add_numbers(const NumberLine& line, std::initializer_list<long long> values) {
    const std::size_t before = text_.size();
    const NumberLine::Numbers numbers = line.numbers(values);
    put_numbers(line, numbers, 0, 0);
    keep_added(before);
}

void TextBuffer::center_numbers(int width, const NumberLine& line, std::initializer_list<long long> values) {
    const std::size_t before = text_.size();
    const NumberLine::Numbers numbers = line.numbers(values);
    const long long length = static_cast<long long>(line.width_) + static_cast<long long>(numbers.bytes);
    if (!line.measured_ || length >= width) {
        // Measured, and cut to the width, as a formatted piece is.
        put_numbers(line, numbers, 0, 0);
        return center_added(before, width);
    }
    const auto blanks = static_cast<std::size_t>(width - length);
    put_numbers(line, numbers, blanks / 2, blanks - blanks / 2);
    keep_added(before);
}
