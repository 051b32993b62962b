/*
 * Breaks the text of a database file into tokens. Everything rests on `get`, `peek` and `unget`,
 * which also keep the line count; the token readers stand on these, and `skip_value` uses them to
 * pass over what the caller does not know. The token readers set their `error` argument on failure
 * but do not clear it, so it must be false at the start. Readers form a chain through `innermost`,
 * which decides the position that `bug` reports, so they must be destroyed in the reverse order of
 * their making.
 */
#include "world/storage/reader.h"

#include <cstdlib>

#include "base/arith.h"

namespace {

// The innermost file being read; an area list names area files, which are
// read while it stays open.
Reader* innermost = nullptr;

constexpr std::size_t longest_word = 255;

bool is_digit(int c) { return c >= '0' && c <= '9'; }

int hex_digit(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void bad_format(std::string_view reader) {
    if (reader == "number")
        bug("Fread_number: bad format.");
    else
        bug("Fread_time: bad format.");
    bug("\t If bad object, check for missing '~' in value[] fields.");
}

}  // namespace

bool is_blank_space(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

const Reader* reading_now() { return innermost; }

// Returns when the world is not booting, so callers still have to report the failure themselves.
void end_of_file_while_booting() {
    if (booting) std::exit(1);
}

// outer_ takes the previous reader before the body puts this one in its place. The log is given
// the address of position_, which must therefore stay valid until the destructor resets it.
Reader::Reader(std::string name, std::string text)
    : text_(std::move(text)), name_(std::move(name)), outer_(innermost) {
    position_.file_name = name_;
    position_.line = 1;
    innermost = this;
    set_reading_position(&position_);
}

Reader::~Reader() {
    innermost = outer_;
    set_reading_position(outer_ ? &outer_->position_ : nullptr);
}

int Reader::get() {
    if (at_end()) return end_of_file;
    const char c = text_[pos_++];
    if (c == '\n') ++position_.line;
    // Without the cast a byte of 0xFF could come out as -1 and look like the end of the text.
    return static_cast<unsigned char>(c);
}

// Reading at the end consumes nothing, so an unget after end_of_file would give back the character
// before it. That is why callers test for the end first.
void Reader::unget() {
    if (pos_ == 0) return;
    if (text_[--pos_] == '\n') --position_.line;
}

int Reader::letter() {
    int c;
    do c = get();
    while (c != end_of_file && is_blank_space(c));
    return c;
}

void Reader::to_eol() {
    int c;
    do c = get();
    while (c != end_of_file && c != '\n' && c != '\r');
    // A comment on the last line needs a line end too: without one this is reported, and while
    // booting it ends the server.
    if (c == end_of_file) {
        bug("fread_to_eol: EOF encountered on read.\n\r");
        end_of_file_while_booting();
        return;
    }
    while (peek() == '\n' || peek() == '\r') get();
}

void Reader::skip_comments() {
    for (;;) {
        const int c = letter();
        if (c == '#') {
            to_eol();
            continue;
        }
        // Puts back the first character of the next token, so that the caller can choose by
        // `peek`.
        if (c != end_of_file) unget();
        return;
    }
}

// A bare word ends only at white space, so punctuation touching it becomes part of it. The white
// space is left unread, while a closing quote is consumed. A word cut off by the end of the text
// is reported but still returned without an error.
std::string Reader::word(bool& error) {
    std::string word;
    int c = letter();
    if (c == end_of_file) {
        bug("fread_word: EOF encountered on read.\n\r");
        end_of_file_while_booting();
        error = true;
        return word;
    }
    const bool quoted = c == '\'' || c == '"';
    const int quote = c;
    if (!quoted) word.push_back(static_cast<char>(c));
    for (;;) {
        c = get();
        if (c == end_of_file) {
            bug("fread_word: returned EOF.");
            break;
        }
        if (quoted ? c == quote : is_blank_space(c)) {
            if (!quoted) unget();
            break;
        }
        word.push_back(static_cast<char>(c));
    }
    // An overlong word is refused whole rather than cut, since a shortened key could be taken for
    // another one.
    if (word.size() > longest_word) {
        bug("Fread_word: word too long.");
        error = true;
        word.clear();
    }
    return word;
}

int Reader::number_part(bool& error) {
    int c = letter();
    if (c == end_of_file) {
        bad_format("number");
        error = true;
        return bad_number;
    }
    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        // The digit must follow the sign directly: "-5" is a number, "- 5" is an error.
        c = get();
    }
    if (!is_digit(c)) {
        bad_format("number");
        if (c != end_of_file) unget();
        error = true;
        return bad_number;
    }
    long long value = 0;
    if (c == '0' && (peek() == 'x' || peek() == 'X')) {
        // Hexadecimal numbers keep 32 bits, so 0xFFFFFFFF is -1.
        get();
        // Unsigned arithmetic lets digits beyond the eighth push the highest ones out without
        // overflow. A sign still applies afterwards, so -0xFFFFFFFF gives 1.
        std::uint32_t bits = 0;
        while (hex_digit(peek()) >= 0) bits = bits * 16 + static_cast<std::uint32_t>(hex_digit(get()));
        value = static_cast<std::int32_t>(bits);
    } else {
        // Decimal numbers saturate instead of wrapping.
        for (; is_digit(c); c = get()) value = std::min<long long>(value * 10 + (c - '0'), 1LL << 40);
        if (c != end_of_file) unget();
    }
    // Digits that run up to the very end count as a file cut short, even though a number was read.
    if (at_end()) {
        bug("fread_number: EOF encountered on read.");
        end_of_file_while_booting();
        error = true;
        return bad_number;
    }
    // The decimal value stops at 2 to the 40th, beyond the range of an int but far from
    // overflowing a long long, so it can be negated before it is clipped.
    return saturate(negative ? -value : value);
}

int Reader::number(bool& error) {
    if (at_end()) {
        bug("fread_number: EOF encountered on read.");
        end_of_file_while_booting();
        error = true;
        return bad_number;
    }
    long long total = number_part(error);
    // The parts are added, not or-ed: "1|2|4" gives 7, but "1|1" gives 2. The bar must touch the
    // digits, because no white space is skipped before it.
    while (!error && peek() == '|') {
        get();
        total = saturate(total + number_part(error));
    }
    if (error) return bad_number;
    if (peek() == ' ') get();
    return saturate(total);
}

std::time_t Reader::time(bool& error) {
    if (at_end()) {
        bug("fread_number: EOF encountered on read.");
        end_of_file_while_booting();
        error = true;
        return bad_number;
    }
    int c = letter();
    // Times take plain decimal digits only: no sign, no hexadecimal and no parts joined by '|'.
    if (!is_digit(c)) {
        bad_format("time");
        if (c != end_of_file) unget();
        error = true;
        return bad_number;
    }
    std::time_t value = 0;
    for (; is_digit(c); c = get())
        value = std::min<std::time_t>(value * 10 + (c - '0'), std::time_t{1} << 40);
    if (c == end_of_file) {
        bug("fread_time: EOF encountered on read.");
        end_of_file_while_booting();
        error = true;
        return bad_number;
    }
    unget();
    if (peek() == ' ') get();
    return value;
}

std::string Reader::string(bool& error) {
    std::string text;
    const int first = letter();
    if (first == end_of_file) {
        bug("fread_string: EOF encountered on read.\n\r");
        end_of_file_while_booting();
        error = true;
        return text;
    }
    if (first != '"') {
        bug("Expecting a string, got %c instead.", static_cast<char>(first));
        end_of_file_while_booting();
        unget();
        error = true;
        return text;
    }
    for (;;) {
        int c = get();
        if (c == end_of_file) {
            bug("fread_string: EOF");
            error = true;
            return text;
        }
        if (c == '"') return text;
        // Line ends in the file are dropped, so a long string can be spread over several lines; a
        // line break in the text has to be written as an escape.
        if (c == '\n' || c == '\r') continue;
        if (c != '\\') {
            text.push_back(static_cast<char>(c));
            continue;
        }
        c = get();
        switch (c) {
            case end_of_file:
                bug("fread_string: EOF");
                error = true;
                return text;
            // A backslash before a newline counts as \n as well. Blanks before the break are
            // removed, so "Hi  \nyou" becomes "Hi", the pair "\n\r" and "you".
            case 'n':
            case 'N':
            case '\n':
                while (!text.empty() && text.back() == ' ') text.pop_back();
                text += "\n\r";
                break;
            // Gives nothing, because the \n escape already adds the carriage return.
            case 'r':
            case 'R':
            case '\r': break;
            case 't':
            case 'T': text.push_back('\t'); break;
            case 'a':
            case 'A': text += "&*"; break;
            // Any other escaped character stands for itself, which is how a quote or a backslash
            // gets into a string.
            default: text.push_back(static_cast<char>(c));
        }
    }
}

// `first` has only been peeked at and is still unread; the string and number readers take it
// themselves.
bool Reader::skip_scalar(int first) {
    bool error = false;
    if (first == '"') {
        (void)string(error);
        return !error;
    }
    if (first == '(') {
        get();
        // Runs to the first closing parenthesis; nested ones are not counted.
        for (int c = get(); c != ')'; c = get())
            if (c == end_of_file) return false;
        return true;
    }
    (void)number(error);
    return !error;
}

// An element is a value, with or without an "@index" before it. In [@3 40, @5 75] the 3 is passed
// as a scalar, then the 40, and the comma starts the next round.
bool Reader::skip_array() {
    get();  // the '['
    for (;;) {
        int c = letter();
        if (c == end_of_file) return false;
        if (c == ']') return true;
        if (c == '@') {
            const int index = letter();
            if (index == end_of_file) return false;
            unget();
            if (!skip_scalar(index)) return false;
            c = letter();
        }
        if (is_digit(c) || c == '(' || c == '"') {
            unget();
            if (!skip_scalar(c)) return false;
            c = letter();
        }
        if (c == ']') return true;
        // Something other than a comma also ends the array. It is put back, and the caller's test
        // for the semicolon then fails on it.
        if (c != ',') {
            if (c != end_of_file) unget();
            return true;
        }
    }
}

// Blocks within blocks are passed over with a count of those still open
// rather than a call for each, so that no nesting in a file reaches the
// stack's end.
bool Reader::skip_value() {
    // For { a 1; b { c 2; }; }; the count goes to 1 at the first brace and 2 at the second. The
    // closing braces bring it back to 0, and the value is done.
    int open_blocks = 0;
    for (;;) {
        skip_comments();
        const int c = peek();
        if (c == end_of_file) return false;
        bool ok = true;
        bool ended = true;  // a whole value, which its ';' follows
        if (is_digit(c) || c == '(' || c == '"') {
            ok = skip_scalar(c);
        } else if (c == '[') {
            ok = skip_array();
        } else if (c == '{') {
            get();
            ++open_blocks;
            ended = false;
        } else if (c == '}') {
            bug("'}' found, assuming that was just junk.");
            // The brace stays unread, so the caller still finds the end of its own block.
            if (open_blocks == 0) return true;
            ended = false;
        }
        if (!ok) return false;
        if (ended && !skip_semicolon()) return false;
        if (ended && open_blocks == 0) return true;
        if (!skip_to_next_key(open_blocks)) return false;
        // No semicolon is looked for here: the one after the last brace has already been taken.
        if (open_blocks == 0) return true;
    }
}

bool Reader::skip_semicolon() {
    if (letter() == ';') return true;
    bug("Unrecoverable error, no semicolon.");
    return false;
}

// Within open blocks: past each block that ends here and its ';', and past
// the key of the next value.
bool Reader::skip_to_next_key(int& open_blocks) {
    for (;;) {
        const int c = letter();
        if (c == end_of_file) return false;
        if (c == '#') {
            to_eol();
            continue;
        }
        if (c == '}') {
            --open_blocks;
            // A block inside a block is a value like any other and needs its semicolon after the
            // brace.
            if (!skip_semicolon()) return false;
            if (open_blocks == 0) return true;
            // Several blocks may end one after another, so the search goes on until a key or the
            // outermost end.
            continue;
        }
        unget();
        bool error = false;
        (void)word(error);
        return !error;
    }
}
