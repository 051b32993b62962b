/*
 * Turns a player's name into a file path, and characters into files and back. Loading parses the
 * file or builds a fresh player, then ties the character to the connection but leaves him outside
 * the world. After that the caller either brings him in with `enter_game` or gives him back with
 * `release_read_char`.
 */
#include "world/storage/player_files.h"

#include <cctype>

#include "base/text.h"
#include "platform/files.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
#include "world/records/quest.h"
#include "world/records/sysinfo.h"
#include "world/records/world.h"
#include "world/storage/boot.h"
#include "world/storage/record_callbacks.h"
#include "world/storage/record_schema.h"

namespace {

constexpr const char* corrupt_notice =
    "********************************************************\n\r"
    "** One or more of the critical fields in your player  **\n\r"
    "** file were corrupted since you last played.  Please **\n\r"
    "** contact an administrator or programmer to          **\n\r"
    "** investigate the recovery of your characters.       **\n\r"
    "********************************************************\n\r";

// The name becomes part of a path, so a slash or a dot must not get through. The cast is needed
// because isalpha is undefined for negative characters.
bool valid_name(std::string_view name) {
    if (name.empty()) return false;
    for (const char c : name)
        if (!std::isalpha(static_cast<unsigned char>(c)) && c != '\'' && c != '-') return false;
    return true;
}

Char* new_player() {
    Char* ch = new_char(true);
    PcData& pc = *ch->pcdata;
    pc.prompt = default_prompt;
    pc.setmin = "enters from the";
    pc.setmout = "leaves";
    ch->act = Flags<PcActFlag>{PLR_AUTOEXIT, PLR_BLANK,    PLR_COLOUR,   PLR_COMBINE,
                               PLR_PROMPT,   PLR_AUTOGOLD, PLR_AUTOSPLIT};
    pc.strength = pc.intelligence = pc.wisdom = pc.dexterity = pc.constitution = 15;
    pc.thirst = pc.full = 1000;
    pc.page = 20;
    pc.magic.fill(2);
    pc.quest = new_quest();
    ch->practice = 300;
    ch->parts = Flags<LimbFlag>::from_bits(0x1D1FFF);
    ch->maxmana.fill(10);
    return ch;
}

// The character of a player file, or none when the file is corrupt.
Char* read_player(const std::string& path, std::string text) {
    Reader in(path, std::move(text));
    const TypeRow* type = nullptr;
    // The first item of the file has to be a "Char"; anything else counts as corrupt.
    if (next_item(in, stored_types(), type) != NextItem::item || str_cmp(type->name, "Char")) return nullptr;
    Char* ch = load_item(in, record_type(static_cast<const Char*>(nullptr)));
    // Files without a quest get an empty one, so later code finds a quest on each character read.
    if (ch && !ch->pcdata->quest) ch->pcdata->quest = new_quest();
    return ch;
}

}  // namespace

std::string player_file_path(std::string_view name) {
    if (!valid_name(name)) return {};
    // Lowering the name before capitalizing it gives one file however it was typed: "BOB" and
    // "bob" both become player/b/Bob.
    const std::string proper = capitalize(lower_case(name));
    return format("player/%c/%s", static_cast<char>(std::tolower(static_cast<unsigned char>(proper[0]))),
                  proper);
}

bool save_char_obj(Char& who) {
    who.save_time = current_time;
    // For a switched player `who` is the body he is using; the file is written from his original
    // one, and both get the save time.
    Char& ch = who.desc && who.desc->original ? *who.desc->original : who;
    ch.save_time = current_time;
    if (ch.is_npc() || !ch.pcdata || ch.level < sysinfo.saveat || ch.act.has(PLR_NOSAVE)) return true;
    const std::string path = player_file_path(ch.name);
    if (path.empty()) return false;
    Writer out(true);
    const bool written = write_item(out, record_type(&ch), ch);
    out.text("\neof\n\n");
    // The record is built in memory first, so giving up here leaves the file already on disk
    // untouched.
    if (!written) {
        bug("Could not write %s.", path);
        return false;
    }
    return save_file(path, out);
}

Room* enter_game(Char& ch) {
    // The room has to be looked up before saved_room is cleared, or its vnum would be lost.
    Room* room = get_room_index(ch.saved_room);
    ch.saved_room = -1;
    stored::enter_world(ch);
    return room;
}

void release_read_char(Char* ch) { stored::release_loaded_char(ch); }

bool load_char_obj(Descriptor& d, std::string_view name) {
    const std::string path = player_file_path(name);
    // Starts as true so that a name without a path, for which nothing is read, leads to a new
    // player.
    bool missing = true;
    auto text = path.empty() ? std::nullopt : platform::read_file(path, &missing);
    Char* ch = nullptr;
    // A file that is there but gave no text still counts as found. It leads to the denied
    // character below, not to a new player who could be saved over it.
    const bool found = text || !missing;
    if (found) {
        ch = text ? read_player(path, std::move(*text)) : nullptr;
        if (!ch) {
            log_string("Load_char_obj:  %s section PLAYER corrupt.\n\r", name);
            write_to_buffer(d, corrupt_notice);
            // A bare character, not a new player's: it only carries the refusal,
            // which it reads without the colour a new player would have.
            ch = new_char(true);
            ch->pcdata->quest = new_quest();
            ch->act.set(PLR_DENIED);
        }
    } else {
        ch = new_player();
    }
    d.character = ch;
    ch->desc = &d;
    ch->name = name;
    ch->pcdata->current_board = 0;
    ch->pcdata->switched = false;
    return found;
}
