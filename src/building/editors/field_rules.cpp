// The typed values of editor fields.
#include "building/editors/field_rules.h"

#include "world/output/send.h"
#include "world/output/string_editor.h"

// The field is written only after both tests pass, so a refused value leaves it as it was. The
// form is checked before rule.read sees the text, and lowest and highest are themselves allowed.
bool set_number(Char& ch, int& field, std::string_view argument, const NumberRule& rule) {
    if (!rule.accepts(argument)) {
        send_to_char(rule.syntax, ch);
        return false;
    }
    const int value = rule.read(argument);
    if (value < rule.lowest || value > rule.highest) {
        send_to_char(rule.out_of_range, ch);
        return false;
    }
    field = value;
    send_to_char(rule.done, ch);
    return true;
}

bool set_text(Char& ch, SharedString& field, std::string_view argument, const TextRule& rule) {
    if (argument.empty()) {
        send_to_char(rule.syntax, ch);
        return false;
    }
    // The ending is added only to capitalised texts. Other texts are stored as typed.
    if (rule.capitalised)
        field = upper_first(argument) + std::string(rule.ending);
    else
        field = argument;
    send_to_char(rule.done, ch);
    return true;
}

bool edit_long_text(Char& ch, SharedString& field, std::string_view argument, std::string_view syntax) {
    // The text isn't taken from the line, so an argument is refused. True means that the string
    // editor was opened, before anything is written.
    if (!argument.empty()) {
        send_to_char(syntax, ch);
        return false;
    }
    string_edit(ch, field);
    return true;
}
