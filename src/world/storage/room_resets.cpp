// Rooms in area files: their exits, and their resets as one block of lines.
#include <cctype>

#include "base/colour.h"
#include "base/text.h"
#include "world/records/world.h"
#include "world/storage/mapping.h"
#include "world/storage/record_callbacks.h"
#include "world/storage/record_schema.h"

namespace stored {
namespace {

// Either flag set marks the exit as temporary: the one in flags or the one in exit_info.
bool temporary(const Exit& exit) { return exit.flags.has(EX_TEMPORARY) || exit.exit_info.has(EX_TEMPORARY); }

// An exit is stored only when it leads to a room of the world: one whose
// destination is unknown has no entry, and a program's passage is gone
// after a boot.
bool stored_exit(const Exit* exit) { return exit && exit->to_room && !temporary(*exit); }

// Turns a bit mask into the matching names of dir_flags in table order, with one space between
// them. The table ends at the row with an empty name. A mask that matches no row, such as 0, gives
// "none", so the result is never empty.
std::string direction_names(int mask) {
    std::string names;
    for (const FlagEntry& row : dir_flags) {
        if (!*row.name) break;
        if (mask & row.value) names += (names.empty() ? "" : " ") + std::string(row.name);
    }
    return names.empty() ? "none" : names;
}

// The reverse of direction_names: the words are looked up one by one and their bits joined, so
// order and repeats do not matter. A word that is not in the table adds nothing and is not
// reported.
int direction_mask(std::string_view text) {
    int mask = 0;
    while (!text.empty()) {
        auto [word, rest] = one_argument(text, false);
        text = rest;
        for (const FlagEntry& row : dir_flags) {
            if (!*row.name) break;
            if (!str_cmp(word, row.name)) mask |= row.value;
        }
    }
    return mask;
}

// Gives the name for a wear location, or "none" for a number without a row. Both the stored 'E'
// line and its comment use it.
std::string_view wear_loc_name(int location) {
    for (const FlagEntry& row : wear_loc_table) {
        if (!*row.name) break;
        if (row.value == location) return row.name;
    }
    return "none";
}

// Reads what follows the command letter, which the caller has already read and raised to upper
// case. The first number is common to all commands; what comes after it depends on the letter. The
// reset joins the room only once its values have been read, and on an error it is freed and false
// stops the whole block.
bool read_reset_line(Reader& in, Room& room, int command) {
    bool error = false;
    Reset* reset = new_reset();
    reset->command = static_cast<char>(command);
    reset->first_arg = in.number(error);
    if (!error) {
        switch (command) {
            case 'E': {
                long long location = LOC_NONE;
                // bad_number is the fallback here, a marker that lets check_resets find the reset
                // and drop it instead of failing the block.
                error = !read_value(in, location, "wear-loc", bad_number);
                reset->second_arg = static_cast<int>(location);
                break;
            }
            case 'G':
            case 'O': break;
            case 'M':
            case 'P': reset->second_arg = in.number(error); break;
            case 'R':
                // Only a first number of 0 is followed by direction names, kept as a mask. "R 4;"
                // has nothing more to read.
                if (reset->first_arg == 0) reset->second_arg = direction_mask(in.string(error));
                break;
            default: bug("Load_resets: bad command '%c'.", static_cast<char>(command)); error = true;
        }
    }
    if (error) {
        free_reset(reset);
        return false;
    }
    // A missing ';' is logged but does not lose the reset. The character read in its place is put
    // back, as it may be the command letter of the next reset.
    if (in.letter() != ';') {
        in.unget();
        bug("Loading resets without ';'");
    }
    room.resets.push_back(*reset);
    ++load_counts.reset;
    return true;
}

// Resets that can never work are logged, and those that would misbehave dropped.
void check_resets(Room& room) {
    // Set by any 'M' reset so far, even one whose mobile is not found, so an 'E' is reported only
    // when no 'M' stands before it. Such an 'E' is logged and kept.
    bool mobile_before = false;
    for (Reset& reset : room.resets) {
        bool drop = false;
        switch (reset.command) {
            case 'E':
                if (!mobile_before) bug("Reset: No mob to equip in 'E'.");
                if (reset.second_arg == bad_number) {
                    bug("Reset: Bad equip location.");
                    drop = true;
                }
                break;
            case 'M':
                mobile_before = true;
                // Counts by reset, not by mobile: two 'M' resets of a level 10 mobile and one of a
                // level 40 mobile add 60 levels and 3 mobiles, an average of 20. A reset without
                // its mobile stays in the list but adds to neither sum.
                if (const Mobile* proto = get_mob_index(reset.first_arg)) {
                    load_counts.reset_levels += proto->level;
                    ++load_counts.reset_mobiles;
                } else {
                    bug("Reset: Mob %d doesn't yet exist.\n\r", reset.first_arg);
                }
                break;
            case 'R':
                // 0 to 6 are accepted: 0 means that the mask in second_arg names the exits,
                // anything higher is a number of exits.
                if (reset.first_arg < 0 || reset.first_arg > 6) {
                    bug("Reset: Bad randomising of exits %d,%d.", reset.first_arg, reset.second_arg);
                    drop = true;
                }
                break;
            default: break;
        }
        if (drop) {
            room.resets.remove(reset);
            free_reset(&reset);
        }
    }
}

// Used for the comments in the file only, so a missing object gives a placeholder and no error.
std::string short_of_obj(int vnum) {
    const Object* proto = get_obj_index(vnum);
    return proto ? strip_colour(proto->short_descr) : std::string("(unknown)");
}

std::string short_of_mob(int vnum) {
    const Mobile* proto = get_mob_index(vnum);
    return proto ? strip_colour(proto->short_descr) : std::string("(unknown)");
}

// Each line starts with '#', which read_resets passes over up to the line's end, so these comments
// are lost on loading and made afresh at the next verbose save.
void write_reset_comment(Writer& out, const Reset& reset) {
    switch (reset.command) {
        case 'E':
            out.printf("#\tequip %s %s.\n", short_of_obj(reset.first_arg), wear_loc_name(reset.second_arg));
            break;
        case 'O': out.printf("# %s to room.\n", short_of_obj(reset.first_arg)); break;
        case 'G': out.printf("#\t%s to inventory.\n", short_of_obj(reset.first_arg)); break;
        case 'R':
            if (reset.first_arg)
                out.printf("# Randomise %d exits.\n", reset.first_arg);
            else
                out.printf("# Randomise exits %s.\n", direction_names(reset.second_arg));
            break;
        case 'M': out.printf("# %s to room.\n", short_of_mob(reset.first_arg)); break;
        case 'P':
            out.printf("# %s inside %s.\n", short_of_obj(reset.first_arg), short_of_obj(reset.second_arg));
            break;
        default: break;
    }
}

}  // namespace

// Writes each stored exit as '@', its direction and its block. The direction is needed because
// gaps are left out: read_array puts an element without '@' into the slot after the previous one,
// so exits 1 and 3 alone would come back as 0 and 1.
bool write_exits(Writer& out, const Room& room) {
    out.text("[ ");
    bool first = true;
    for (int dir = 0; dir < direction_count; ++dir) {
        const Exit* exit = room.exits[static_cast<std::size_t>(dir)];
        if (!stored_exit(exit)) continue;
        if (!first) out.text(",");
        first = false;
        out.text(" @");
        write_mapped(out, dir, "dir", true);
        out.text(" ");
        if (!write_block(out, record_type(exit), *exit)) return false;
    }
    out.text(" ]");
    return true;
}

// A room whose exits are none of them stored writes no list, so that what
// is read back writes the same again.
bool has_no_exits(const Room& room) {
    for (const Exit* exit : room.exits)
        if (stored_exit(exit)) return false;
    return true;
}

// Sets the link back to the room, which the exit needs after reading. A key below 1 is not looked
// up, and a key without an object only gives a warning: the result is always true, so the room is
// kept.
bool check_exits(Room& room) {
    for (Exit* exit : room.exits) {
        if (!exit) continue;
        exit->from_room = &room;
        if (exit->key >= 1 && !get_obj_index(exit->key))
            bug("Warning: door with key %d that doesn't exist.", exit->key);
    }
    return true;
}

// Reads from '{' to '}', skipping '#' lines. On failure the resets read before the bad one stay in
// the room, unchecked.
bool read_resets(Reader& in, Room& room) {
    if (in.letter() != '{') {
        bug("dbrwf_room_resets[READ]: no '{' found.");
        return false;
    }
    for (;;) {
        const int c = in.letter();
        if (c == end_of_file) {
            bug("dbrwf_room_resets[READ]: eof reached.");
            return false;
        }
        if (c == '}') break;
        if (c == '#') {
            in.to_eol();
            continue;
        }
        if (!read_reset_line(in, room, std::toupper(c))) return false;
    }
    // Runs after the whole block, since an 'E' is judged by the resets before it.
    check_resets(room);
    return true;
}

bool write_resets(Writer& out, const Room& room) {
    out.text("{\n");
    // "asave ... verbose" selects the commented form for one save.
    const bool verbose =
        sysinfo.flags.has(SYS_VERBOSE) || (room.area && room.area->flags.has(AREA_VERBOSE_SAVE));
    for (const Reset& reset : room.resets) {
        // read_reset_line has no case for 'D' and would refuse the whole block, so these are not
        // written.
        if (reset.command == 'D') continue;
        if (verbose) write_reset_comment(out, reset);
        switch (reset.command) {
            case 'E':
                out.printf("  E %d (\"%s\");\n", reset.first_arg, wear_loc_name(reset.second_arg));
                break;
            case 'G':
            case 'O': out.printf("  %c %d;\n", reset.command, reset.first_arg); break;
            case 'R':
                // Must match the reader, which expects direction names after 0 and the ';'
                // straight after any other number.
                if (reset.first_arg) {
                    out.printf("  %c %d;\n", reset.command, reset.first_arg);
                } else {
                    out.printf("  %c %d ", reset.command, reset.first_arg);
                    out.string(direction_names(reset.second_arg));
                    out.text(";\n");
                }
                break;
            default: out.printf("  %c %d %d;\n", reset.command, reset.first_arg, reset.second_arg);
        }
    }
    out.text("}");
    return true;
}

// A list of nothing but 'D' resets counts as non-empty here, although write_resets writes none of
// them.
bool has_no_resets(const Room& room) { return room.resets.empty(); }

}  // namespace stored
