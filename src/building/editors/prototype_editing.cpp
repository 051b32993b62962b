// The steps that the object and the mobile editor share.
#include "building/editors/prototype_editing.h"

#include "base/format.h"
#include "base/text_buffer.h"

// "red&xblue" becomes "red&wblue". The length stays the same, so the search can go on two
// characters after each match.
std::string unhide_colour(std::string text) {
    for (std::size_t at = text.find("&x"); at != std::string::npos; at = text.find("&x", at + 2))
        text[at + 1] = 'w';
    return text;
}

void show_proto_heading(TextBuffer& out, int vnum, std::string_view name, const Area* area) {
    out.printf("&b[&r%5d&b]&g Name: &b[&c%s&b]&n\n\r", vnum, name);
    if (area)
        out.printf("&gArea:         &b[&c%5d&b]&m %s&n\n\r", area->vnum, area->name);
    else
        out.printf("&gArea:         &b[&c%5d&b]&m %s&n\n\r", -1, "No Area");
}

std::optional<int> offset_vnum(int vnum, int offset) {
    // Added in long long, because INT_MAX plus 1 would overflow an int before the range could be
    // tested.
    const long long moved = static_cast<long long>(vnum) + offset;
    if (moved < INT_MIN || moved > INT_MAX) return std::nullopt;
    return static_cast<int>(moved);
}

std::optional<int> typed_new_vnum(Char& ch, std::string_view argument, bool clone) {
    const int vnum = atoi_sat(argument);
    // Accepts 1 to INT_MAX - 1; the syntax line names both limits as excluded.
    if (!argument.empty() && vnum > 0 && vnum < INT_MAX) return vnum;
    if (clone)
        ch_printf(ch, "Syntax:  clone <0 < #vnum < %d>\n\r", INT_MAX);
    else
        ch_printf(ch, "Syntax:  create <0 < #vnum < %d>\n\r", INT_MAX);
    return std::nullopt;
}
