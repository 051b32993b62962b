#include "base/text_buffer.h"

#include <algorithm>
#include <cstring>

#include "base/colour.h"
#include "base/log.h"
#include "base/short_copy.h"

namespace {
constexpr int size_classes[] = {4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 8192, 16384, 32704};
constexpr int largest_class = 32704;

// Every fixed text of the displays, each form in a store of its own: the
// texts as they stand, converted with colour, and without. A text goes in
// when it is made, and a display makes its texts as it first shows them, so
// that a display reads its texts in order from few cache lines. The stores
// are made on first use, not with this file: the fixed texts of other files
// go in while those files start, in an order no file chooses.
std::array<std::string, 3>& fixed_forms() {
    static std::array<std::string, 3> stores;
    return stores;
}

// Makes room for the form of more texts at the end of its store: the
// blocks read past a form's last text stay within the store.
std::string& open_store(std::size_t form) {
    std::string& store = fixed_forms()[form];
    store.resize(store.size() - std::min(store.size(), FixedText::copy_block));
    return store;
}
void close_store(std::string& store) { store.append(FixedText::copy_block, '\0'); }

// Appends the form of `text` to its store.
void add_form(std::string& store, std::size_t form, std::string_view text) {
    if (form == 0)
        store.append(text);
    else
        colour_convert(store, text, form == 1);
}

unsigned long long magnitude_of(long long value) {
    return value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
}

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
    std::array<std::string_view, most_numbers + 1> given{};
    std::copy_n(texts.begin(), std::min(texts.size(), numbers_ + 1), given.begin());
    std::copy_n(fields.begin(), numbers_, fields_.begin());
    for (std::size_t i = 0; i <= numbers_; ++i) {
        width_ += colour_strlen(given[i]);
        if (colour_ends_open(given[i])) {
            convertible_ = false;
            if (i < numbers_) measured_ = false;
        }
    }
    for (const FormIndex form : {codes_form, ansi_form, plain_form}) {
        std::string& store = open_store(form);
        forms_[form].start = static_cast<std::uint32_t>(store.size());
        for (std::size_t i = 0; i <= numbers_; ++i) {
            add_form(store, form, given[i]);
            forms_[form].ends[i] = static_cast<std::uint16_t>(store.size() - forms_[form].start);
        }
        close_store(store);
    }
}

void NumberLine::lay(char* at, FormIndex form, const Numbers& numbers) const {
    const char* const texts = fixed_forms()[form].data() + forms_[form].start;
    const std::array<std::uint16_t, most_numbers + 1>& ends = forms_[form].ends;
    std::size_t from = 0;
    for (std::size_t i = 0; i < numbers_; ++i) {
        copy_short(at, texts + from, ends[i] - from);
        at += ends[i] - from;
        from = ends[i];
        const std::size_t field =
            std::max(numbers.lengths[i], static_cast<std::size_t>(std::max(fields_[i].width, 0)));
        const long long value = numbers.values[i];
        if (fields_[i].precision < 0) {
            // Right in its field, which is blanks already.
            format_detail::write_digits(at + field, magnitude_of(value));
            if (value < 0) at[field - numbers.lengths[i]] = '-';
        } else {
            write_decimal(at + field - numbers.lengths[i], value, {.precision = fields_[i].precision});
        }
        at += field;
    }
    copy_short(at, texts + from, ends[numbers_] - from);
}

// The line is laid on blanks, which serve as the padding around it and
// before each number narrower than its field.
void TextBuffer::put_numbers(const NumberLine& line, const NumberLine::Numbers& numbers, std::size_t before,
                             std::size_t after) {
    const std::size_t start = text_.size();
    text_.resize(start + before + line.bytes(NumberLine::codes_form) + numbers.bytes + after, ' ');
    line.lay(text_.data() + start + before, NumberLine::codes_form, numbers);
}

NumberLine::Numbers NumberLine::numbers(std::initializer_list<long long> values) const {
    Numbers numbers;
    std::copy_n(values.begin(), std::min(values.size(), numbers_), numbers.values);
    for (std::size_t i = 0; i < numbers_; ++i) {
        const long long value = numbers.values[i];
        numbers.lengths[i] = fields_[i].precision < 0
                                 ? (value < 0) + format_detail::digit_count(magnitude_of(value))
                                 : decimal_length(value, {.precision = fields_[i].precision});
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

FixedText::FixedText(std::string_view text) : open_(colour_ends_open(text)) {
    for (std::size_t form = 0; form < 3; ++form) {
        std::string& store = open_store(form);
        starts_[form] = static_cast<std::uint32_t>(store.size());
        add_form(store, form, text);
        lengths_[form] = static_cast<std::uint32_t>(store.size() - starts_[form]);
        close_store(store);
    }
}

std::string_view FixedText::codes() const { return {fixed_forms()[0].data() + starts_[0], lengths_[0]}; }

std::string_view FixedText::converted(bool ansi) const {
    const std::size_t form = ansi ? 1 : 2;
    return {fixed_forms()[form].data() + starts_[form], lengths_[form]};
}

namespace {
// The pieces that vary, made and converted here before they are copied in.
std::string piece_codes, piece_converted;
}  // namespace

DisplayText::DisplayText(std::string& out, bool ansi) : out_(&out), ansi_(ansi), start_(out.size()) {
    at_ = end_ = out.data() + out.size();
}

void DisplayText::grow(std::size_t bytes) {
    const auto written = static_cast<std::size_t>(at_ - out_->data());
    // Each lengthening fills its room, so the output grows a little at a
    // time and touches little more than the display writes; its capacity
    // still grows as appending would grow it.
    out_->resize(written + std::max(bytes, room_step));
    at_ = out_->data() + written;
    end_ = out_->data() + out_->size();
}

void DisplayText::copy(std::string_view text) {
    copy_short(room(text.size()), text.data(), text.size());
    at_ += text.size();
}

void DisplayText::add(const FixedText& text) {
    if (codes_) return codes_->add(text.codes());
    if (text.open()) return add_piece(text.codes());
    codes_bytes_ += text.codes().size();
    // A block at a time, the room holding the last block whole.
    const std::string_view converted = text.converted(ansi_);
    char* const at = room(converted.size() + FixedText::copy_block);
    for (std::size_t i = 0; i < converted.size(); i += FixedText::copy_block)
        std::memcpy(at + i, converted.data() + i, FixedText::copy_block);
    at_ += converted.size();
}

void DisplayText::add(std::string_view text) {
    if (codes_) return codes_->add(text);
    add_piece(text);
}

void DisplayText::add_centered(std::string_view text, int width) {
    if (codes_) return codes_->add_centered(text, width);
    colour_center_to(begin_piece(), text, width);
    add_piece(piece_codes);
}

std::string& DisplayText::begin_piece() {
    piece_codes.clear();
    return piece_codes;
}

void DisplayText::add_piece_centered(int width) {
    colour_center_tail(piece_codes, 0, width);
    add_piece(piece_codes);
}

void DisplayText::add_piece_padded(int width) {
    colour_pad_tail(piece_codes, 0, width);
    add_piece(piece_codes);
}

void DisplayText::add_piece(std::string_view piece) {
    // What follows an open ampersand would pair with it.
    if (!piece.empty() && piece.back() == '&' && colour_ends_open(piece)) spoiled_ = true;
    codes_bytes_ += piece.size();
    piece_converted.clear();
    colour_convert(piece_converted, piece, ansi_);
    copy(piece_converted);
}

void DisplayText::lay_numbers(const NumberLine& line, const NumberLine::Numbers& numbers, std::size_t before,
                              std::size_t after) {
    const NumberLine::FormIndex form = ansi_ ? NumberLine::ansi_form : NumberLine::plain_form;
    const std::size_t bytes = before + line.bytes(form) + numbers.bytes + after;
    char* const at = room(bytes);
    std::memset(at, ' ', bytes);
    line.lay(at + before, form, numbers);
    at_ += bytes;
    codes_bytes_ += before + line.bytes(NumberLine::codes_form) + numbers.bytes + after;
}

void DisplayText::add_numbers(const NumberLine& line, std::initializer_list<long long> values) {
    if (codes_) return codes_->add_numbers(line, values);
    const NumberLine::Numbers numbers = line.numbers(values);
    if (line.convertible_) return lay_numbers(line, numbers, 0, 0);
    std::string& piece = begin_piece();
    piece.resize(line.bytes(NumberLine::codes_form) + numbers.bytes, ' ');
    line.lay(piece.data(), NumberLine::codes_form, numbers);
    add_piece(piece);
}

void DisplayText::center_numbers(int width, const NumberLine& line, std::initializer_list<long long> values) {
    if (codes_) return codes_->center_numbers(width, line, values);
    const NumberLine::Numbers numbers = line.numbers(values);
    const long long length = static_cast<long long>(line.width_) + static_cast<long long>(numbers.bytes);
    if (line.convertible_ && length < width) {
        const auto blanks = static_cast<std::size_t>(width - length);
        return lay_numbers(line, numbers, blanks / 2, blanks - blanks / 2);
    }
    // Measured, and cut to the width, as a formatted piece is.
    std::string& piece = begin_piece();
    piece.resize(line.bytes(NumberLine::codes_form) + numbers.bytes, ' ');
    line.lay(piece.data(), NumberLine::codes_form, numbers);
    add_piece_centered(width);
}

bool DisplayText::finish() {
    if (codes_) return true;
    out_->resize(static_cast<std::size_t>(at_ - out_->data()));
    at_ = end_ = out_->data() + out_->size();
    return !spoiled_ && codes_bytes_ <= longest_converted;
}
