// The typed values of editor fields: a number within bounds, a text that
// must not be left empty, and a long text opened in the string editor; and
// the rows that set them on the record open in the editor.
#pragma once

#include <climits>
#include <string>
#include <string_view>

#include "base/shared_string.h"
#include "base/text.h"
#include "building/editors/editor_frame.h"

struct Char;

// A number typed for a field: refused with `syntax` when it is not one, and
// with `out_of_range` when it lies outside lowest..highest.
struct NumberRule {
    std::string_view syntax;
    std::string_view done;
    int lowest = INT_MIN;
    int highest = INT_MAX;
    std::string_view out_of_range{};
    bool (*accepts)(std::string_view text) = is_number;
    int (*read)(std::string_view text) = atoi_sat;
};
bool set_number(Char& ch, int& field, std::string_view argument, const NumberRule& rule);

// A text typed for a field that must not be left empty.
struct TextRule {
    std::string_view syntax;
    std::string_view done;
    bool capitalised = false;
    std::string_view ending{};  // added after the typed text
};
bool set_text(Char& ch, SharedString& field, std::string_view argument, const TextRule& rule);

// The name row's rule, the same in every editor whose record has a name.
inline constexpr TextRule name_rule{.syntax = "Syntax:  name <$name>\n\r", .done = "Name set.\n\r"};

// A long text opened in the string editor: refused with `syntax` when
// anything follows the row's word.
bool edit_long_text(Char& ch, SharedString& field, std::string_view argument, std::string_view syntax);

// A row that works on the record open in the editor.
template <typename Record, bool (*command)(Char&, Record&, std::string_view)>
bool on_record(Char& ch, std::string_view argument) {
    Record* record = edited<Record>(ch);
    return record && command(ch, *record, argument);
}

template <typename Record, int Record::*field, const NumberRule& rule>
bool number_row(Char& ch, Record& record, std::string_view argument) {
    return set_number(ch, record.*field, argument, rule);
}

template <typename Record, SharedString Record::*field, const TextRule& rule>
bool text_row(Char& ch, Record& record, std::string_view argument) {
    return set_text(ch, record.*field, argument, rule);
}

template <typename Record, SharedString Record::*field, const std::string_view& syntax>
bool long_text_row(Char& ch, Record& record, std::string_view argument) {
    return edit_long_text(ch, record.*field, argument, syntax);
}
