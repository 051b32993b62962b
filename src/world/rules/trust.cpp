#include "world/rules/trust.h"

#include "base/text.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"

namespace {
constexpr int longest_field = 60;
}  // namespace

int get_trust(const Char& ch) {
    if (ch.desc && ch.desc->original && ch.desc->original != &ch) return get_trust(*ch.desc->original);
    if (ch.trust != 0) return ch.trust;
    if (ch.is_npc() && ch.level >= 250) return 249;
    return std::max(ch.level, 1);
}

Char* get_original_char(Char& ch) {
    if (ch.pcdata) return &ch;
    return ch.desc ? ch.desc->original : nullptr;
}

bool authorized(Char* ch, std::string_view command) {
    if (!ch) return false;
    if (!ch->is_npc() && ch->pcdata && !str_infix(command, ch->pcdata->immskill)) return true;
    ch_printf(*ch, "Sorry, you are not authorized to use %s.\n\r", command);
    return false;
}

bool check_field_length(Char& ch, std::string_view text) {
    if (text.size() <= longest_field) return false;
    send_to_char("No more than 60 characters in this field.\n\r", ch);
    return true;
}
