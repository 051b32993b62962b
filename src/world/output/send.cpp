#include "world/output/send.h"

#include "base/colour.h"
#include "world/output/pager.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"

std::string* output_for(Descriptor& d, bool& ansi) {
    // A client that never reads would fill the memory; the loop closes it.
    if (d.output.size() > output_limit) return nullptr;
    const Char* controller = d.controller();
    ansi = !controller || controller->act.has(PLR_COLOUR);
    // Text that arrives unasked, after a prompt, begins on a line of its own.
    if (d.output.empty() && !d.command_done) d.output += "\n\r";
    return &d.output;
}

void write_to_buffer(Descriptor& d, std::string_view text) {
    bool ansi = false;
    if (std::string* out = output_for(d, ansi)) colour_convert(*out, text, ansi);
}

bool pages_long_text(const Descriptor& d) {
    const Char* controller = d.controller();
    return controller && controller->pcdata && controller->pcdata->page >= 0;
}

void send_to_char(std::string_view text, Char& ch) {
    if (text.empty() || !ch.desc) return;
    Descriptor& d = *ch.desc;
    if (text.size() >= page_threshold && pages_long_text(d)) {
        start_pager(d, text);
        return;
    }
    write_to_buffer(d, text);
}

void send_to_all_char(std::string_view text) {
    for (Descriptor& d : descriptor_list)
        if (d.character && !d.in_state(CON_NOT_PLAYING)) send_to_char(text, *d.character);
}
