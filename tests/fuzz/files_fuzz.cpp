// Any bytes as a stored file, read both as a world file (every item type the
// boot and the system files read), whose areas are then reset, and as a
// player file, which is also written back and read again. Nothing may crash,
// read out of bounds or overflow.
#include <string>

#include "fuzz/fuzz_rig.h"
#include "platform/files.h"
#include "world/records/area.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
#include "world/records/world.h"
#include "world/rules/resets.h"
#include "world/storage/player_files.h"
#include "world/storage/record_schema.h"

namespace {

FuzzWorld<GameTest>* world = nullptr;

void read_world_file(std::string text) {
    Reader in("area/fuzz.are", std::move(text));
    (void)load_file_stream(in, stored_types());
    for (Area& area : area_list) {
        reset_area(area);
        (void)area_reset_delay(area);
    }
    clear_world();
}

void read_player_file(std::string_view text) {
    if (!platform::make_directories("player/f") || !platform::replace_file("player/f/Fuzz", text)) return;
    Descriptor scratch;
    load_char_obj(scratch, "Fuzz");
    Char* ch = scratch.character;
    if (!ch) return;
    Writer out(true);
    if (write_item(out, record_type(ch), *ch)) {
        ch->desc = nullptr;
        release_read_char(ch);
        if (!platform::replace_file("player/f/Fuzz", out.contents())) return;
        load_char_obj(scratch, "Fuzz");
        ch = scratch.character;
    }
    ch->desc = nullptr;
    release_read_char(ch);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    world = &FuzzWorld<GameTest>::make();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = as_text(data, size);
    read_world_file(std::string(text));
    read_player_file(text);
    forget_reports();
    return 0;
}
