/*
 * Shows a long text a page at a time. start_pager stores the text and shows the first page, and
 * show_string then treats each input as a pager command. page_point is where the next page begins:
 * a command shifts it by whole lines, and show_page prints from there and moves it on. The pager
 * ends when only blanks are left or the command is unknown.
 */
#include "world/output/pager.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"

namespace {

constexpr std::string_view pager_help =
    "B\t- Scroll back one page.\n\r"
    "C\t- Continue scrolling.\n\r"
    "H\t- This help menu.\n\r"
    "R\t- Refresh the current page.\n\r"
    "D #\t- Page down '#' lines.\n\r"
    "U #\t- Page back up '#' lines.\n\r"
    "Enter\t- Continue Scrolling.\n\r";

// A page of at least one line, so the pager always moves on.
int page_length(const Descriptor& d) {
    const Char* controller = d.controller();
    const int length = controller && controller->pcdata ? controller->pcdata->page : 0;
    return length > 0 ? length : 1;
}

void end_pager(Descriptor& d) {
    d.page_text = "";
    d.page_point = Descriptor::no_page;
}

// The first run of digits after the command letter; 0 when there is none.
int line_count(std::string_view input) {
    std::size_t i = 1;
    while (i < input.size() && !std::isdigit(static_cast<unsigned char>(input[i]))) ++i;
    int count = 0;
    // Digits stop counting once the number reaches 100000, so it stays below 1000000 and cannot
    // overflow.
    for (; i < input.size() && std::isdigit(static_cast<unsigned char>(input[i])) && count < 100000; ++i)
        count = count * 10 + (input[i] - '0');
    return count;
}

// Moves the start of the next page by whole lines (a line ends in '\r');
// back by n lines is to the line after the (n + 1)th line end behind.
void move_lines(Descriptor& d, int lines) {
    std::string_view text = d.page_text;
    std::size_t point = std::min(d.page_point, text.size());
    if (lines < 0) {
        // Going back one line looks for two line ends: the first closes the line just before the
        // point, the second closes the line above it.
        for (int ends = 1 - lines; ends > 0 && point > 0;)
            if (text[--point] == '\r') --ends;
        // The search stops on the '\r' itself, so step past it to the line's first character; at
        // the start of the text there is nothing to step past.
        if (point < text.size() && point > 0 && text[point] == '\r') ++point;
    } else {
        while (lines > 0 && point < text.size())
            if (text[point++] == '\r') --lines;
    }
    d.page_point = point;
}

void show_page(Descriptor& d) {
    std::string_view text = d.page_text;
    std::size_t end = d.page_point;
    for (int lines = page_length(d); end < text.size() && lines > 0;)
        if (text[end++] == '\r') --lines;
    if (end > d.page_point) write_to_buffer(d, text.substr(d.page_point, end - d.page_point));
    d.page_point = end;
    // Trailing blanks do not earn a page of their own.
    if (text.find_first_not_of(" \t\n\r", end) == std::string_view::npos) end_pager(d);
}

}  // namespace

void start_pager(Descriptor& d, std::string_view text) {
    d.page_text = text;
    d.page_point = 0;
    show_string(d, "");
}

void show_string(Descriptor& d, std::string_view input) {
    if (!d.paging()) return;
    const int page = page_length(d);
    const char choice =
        input.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(input[0])));
    int lines = 0;
    switch (choice) {
        case ' ':
        case 'C': break;
        case 'B': lines = -2 * page; break;
        case 'R': lines = -page; break;
        case 'D':
        case 'U': {
            const int count = line_count(input);
            if (count == 0) return write_to_buffer(d, pager_help);
            lines = choice == 'D' ? count - page : -count - page;
            break;
        }
        case 'H': return write_to_buffer(d, pager_help);
        default: return end_pager(d);
    }
    if (lines != 0) move_lines(d, lines);
    show_page(d);
}

int pager_percent(const Descriptor& d) {
    std::string_view text = d.page_text;
    const auto total = std::count(text.begin(), text.end(), '\n');
    // A text without line ends counts as fully shown, which also keeps the division below from
    // dividing by zero.
    if (total == 0 || !d.paging()) return 100;
    const std::size_t point = std::min(d.page_point, text.size());
    const auto shown = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(point), '\n');
    return static_cast<int>(shown * 100 / total);
}
