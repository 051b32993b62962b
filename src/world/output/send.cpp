#include "world/output/send.h"

#include "base/colour.h"
#include "world/output/pager.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"

void write_to_buffer(Descriptor& d, std::string_view text) {
    // A client that never reads would fill the memory; the loop closes it.
    if (d.output.size() > output_limit) return;
    const Char* controller = d.controller();
    const bool ansi = !controller || controller->act.has(PLR_COLOUR);
    // Text that arrives unasked, after a prompt, begins on a line of its own.
    if (d.output.empty() && !d.command_done) d.output += "\n\r";
    colour_convert(d.output, text, ansi);
}

void send_to_char(std::string_view text, Char& ch) {
    if (text.empty() || !ch.desc) return;
    Descriptor& d = *ch.desc;
    const Char* controller = d.controller();
    if (text.size() >= page_threshold && controller && controller->pcdata && controller->pcdata->page >= 0) {
        start_pager(d, text);
        return;
    }
    write_to_buffer(d, text);
}

void send_to_all_char(std::string_view text) {
    for (Descriptor& d : descriptor_list)
        if (d.character && !d.in_state(CON_NOT_PLAYING)) send_to_char(text, *d.character);
}
