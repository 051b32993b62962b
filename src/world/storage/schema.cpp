/*
 * Reads a data file item by item and adds each record to the world. open_file_reading puts the
 * file's text in a Reader, and load_file_stream then takes turns between next_item, which finds
 * the type row for the next word, and that row's load, which reads the block and adds the record.
 * The Reader carries the position, version and date through all of this. The first failure ends
 * the file, but items added before it stay in the world.
 */
#include "world/storage/schema.h"

#include "platform/files.h"

namespace schema_detail {

void log_error_reading(std::string_view key) { bug("Error reading key %s.", key); }

// in_block only selects the wording of the log. A wrong character is put back before the failure
// is returned.
bool expect_semicolon(Reader& in, bool in_block) {
    const int c = in.letter();
    if (c == ';') return true;
    if (in_block) {
        if (c == end_of_file)
            bug("load_complex_block: EOF reached.");
        else
            bug("load_complex_block: missing ';' character.");
    } else {
        if (c == end_of_file)
            bug("read_next_item: EOF reached early.");
        else
            bug("read_next_item: missing ';' character.");
    }
    if (c != end_of_file) in.unget();
    return false;
}

}  // namespace schema_detail

// Sets found only when the result is NextItem::item.
NextItem next_item(Reader& in, std::span<const TypeRow> types, const TypeRow*& found) {
    for (;;) {
        in.skip_comments();
        if (in.at_end()) return NextItem::end;
        bool error = false;
        const std::string word = in.word(error);
        if (error) return NextItem::error;
        // An end word stops the reading even if more text follows it. The forms with ';' match a
        // word read together with its semicolon.
        if (!str_cmp(word, "eof") || !str_cmp(word, "end") || !str_cmp(word, "eof;") ||
            !str_cmp(word, "end;"))
            return NextItem::end;
        // These are handled inside the loop, so they may also stand between items, and a later one
        // replaces the earlier value.
        if (!str_cmp(word, "-Version") || !str_cmp(word, "-Date")) {
            if (!str_cmp(word, "-Date")) {
                in.date = in.time(error);
            } else {
                long long version = in.version;
                error = !read_value(in, version, nullptr, in.version);
                in.version = saturate(version);
            }
            if (error || !schema_detail::expect_semicolon(in, false)) return NextItem::error;
            continue;
        }
        for (const TypeRow& type : types) {
            if (!str_cmp(word, type.name)) {
                found = &type;
                return NextItem::item;
            }
        }
        bug("Read unknown section header: %s", word);
        return NextItem::error;
    }
}

bool load_file_stream(Reader& in, std::span<const TypeRow> types) {
    for (;;) {
        const TypeRow* type = nullptr;
        switch (next_item(in, types, type)) {
            case NextItem::end: return true;
            case NextItem::error: return false;
            case NextItem::item: break;
        }
        // Reached only for NextItem::item, so type is set here.
        switch (type->load(in)) {
            case ItemLoad::added: break;
            case ItemLoad::bad_item: return false;
            case ItemLoad::refused:
                bug("load_file_stream: Object couldn't be added to the world.");
                return false;
        }
    }
}

FileLoad open_file_reading(std::string_view path, std::span<const TypeRow> types) {
    auto text = platform::read_file(path);
    if (!text) {
        bug("Cannot open file for reading '%s'.", path);
        return FileLoad::not_opened;
    }
    Reader in{std::string(path), std::move(*text)};
    // Starting values for a file that gives no "-Version" or "-Date" of its own.
    in.version = file_format_version;
    in.date = current_time;
    return load_file_stream(in, types) ? FileLoad::loaded : FileLoad::failed;
}
