// The schema engine: one reader and one writer for every record type.
//
// A record type is a row naming its field table; a field is a row naming
// its key, the member it binds and its options:
//
//   constexpr Field<Shop> shop_fields[] = {
//       {"Markup", at<&Shop::markup>, {.fallback = 150}},
//       {"Close", at<&Shop::close>, {.fallback = 23}},
//   };
//
// The kind of a value follows from the member's type: a SharedString is a
// string, an int a number (mapped through `table` when it has one), a Flags
// a flag set, a wider integer a time, an array an array, a pointer to a
// record a nested block and a List a list of blocks. The record type of a
// nested block is found through `record_type(const T*)`, which each type
// declares. A block reads keys in any order and case; a writer writes them in
// table order and leaves out every value at its default.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "base/arith.h"
#include "base/flags.h"
#include "base/list.h"
#include "base/log.h"
#include "base/shared_string.h"
#include "base/text.h"
#include "world/storage/mapping.h"
#include "world/storage/reader.h"
#include "world/storage/writer.h"

template <typename R>
struct Field;

enum class FieldKind : std::uint8_t { string, number, flags, time, array, record, list, custom };

template <typename R>
struct FieldOptions {
    long long fallback = 0;       // the default of a number, time or flag set
    const char* text = "";        // the default of a string
    const char* table = nullptr;  // the mapping table of its words
    bool mandatory = false;       // a block without it is refused; always written
    bool time = false;            // an int member held as a time
    // The value written in place of the member's own; the default test looks at it.
    long long (*value)(const R&) = nullptr;
    bool (*read)(Reader&, R&) = nullptr;
    bool (*write)(Writer&, const R&) = nullptr;
    bool (*is_default)(const R&) = nullptr;
    bool (*fix)(R&) = nullptr;  // after the value was read
};

// How a row reaches its member: made by `at<&Record::member>`.
template <typename R>
struct Access {
    FieldKind kind;
    bool (*read)(Reader&, R&, const Field<R>&) = nullptr;
    void (*write)(Writer&, const R&, const Field<R>&) = nullptr;
    bool (*is_default)(const R&, const Field<R>&) = nullptr;
    void (*reset)(R&, const Field<R>&) = nullptr;  // the default, for a key not given
};

template <typename R>
struct Field {
    const char* key;
    Access<R> access;
    FieldOptions<R> options{};
};

template <typename R>
struct RecordType {
    const char* name;
    std::span<const Field<R>> fields;
    R* (*make)();
    void (*release)(R*);
    bool (*fix)(R&) = nullptr;              // after its block was read; false discards it
    bool (*add)(R&) = nullptr;              // joins the world; false stops the file
    bool (*leave_out)(const R&) = nullptr;  // an element of a list that is not written
};

template <typename R>
bool write_block(Writer& out, const RecordType<R>& type, const R& record);
template <typename R>
R* load_block(Reader& in, const RecordType<R>& type);

namespace schema_detail {

template <typename>
struct MemberTraits;
template <typename R, typename T>
struct MemberTraits<T R::*> {
    using Record = R;
    using Type = T;
};

// A set of bits held in 64 bits: a Flags, or a record's own set type.
template <typename T>
inline constexpr bool is_flags = requires(const T& set) {
    { set.bits() } -> std::convertible_to<std::uint64_t>;
    T::from_bits(std::uint64_t{});
};

template <typename>
struct ListTraits {
    static constexpr bool value = false;
};
template <typename T, ListLink<T> T::*Link>
struct ListTraits<List<T, Link>> {
    static constexpr bool value = true;
    using Element = T;
};

template <typename>
struct ArrayTraits {
    static constexpr bool value = false;
};
template <typename E, std::size_t N>
struct ArrayTraits<std::array<E, N>> {
    static constexpr bool value = true;
    using Element = E;
    static constexpr std::size_t size = N;
};
template <typename E, std::size_t N>
struct ArrayTraits<E[N]> {
    static constexpr bool value = true;
    using Element = E;
    static constexpr std::size_t size = N;
};

template <typename T>
inline constexpr bool is_time = std::is_integral_v<T> && !std::is_same_v<T, int> && !std::is_same_v<T, bool>;
// An int, or an enum numbered like one.
template <typename T>
inline constexpr bool is_number = std::is_same_v<T, int> || std::is_enum_v<T>;

template <typename T>
const auto& type_of() {
    return record_type(static_cast<const T*>(nullptr));
}

void log_error_reading(std::string_view key);
bool expect_semicolon(Reader& in, bool in_block);

// The row of a key, searched from the row of the previous key on, so that a
// block in table order finds each key at once.
template <typename R>
int find_field(const RecordType<R>& type, std::string_view key, int start) {
    const int rows = static_cast<int>(type.fields.size());
    for (int i = 0; i < rows; ++i) {
        const int row = (start + i) % rows;
        if (!str_cmp(key, type.fields[static_cast<std::size_t>(row)].key)) return row;
    }
    return -1;
}

// One value of a scalar kind, also one element of an array.
template <typename R, typename T>
bool read_scalar(Reader& in, T& target, const FieldOptions<R>& options) {
    bool error = false;
    if constexpr (std::is_same_v<T, SharedString>) {
        std::string text = in.string(error);
        if (!error) target = booting ? SharedString::from_file(text) : SharedString(text);
    } else if constexpr (is_number<T>) {
        if (options.time) {
            const auto when = in.time(error);
            if (!error) target = static_cast<T>(saturate(when));
        } else {
            long long value = static_cast<long long>(target);
            if (!read_value(in, value, options.table, options.fallback)) return false;
            target = static_cast<T>(saturate(value));
        }
    } else if constexpr (is_flags<T>) {
        long long value = static_cast<long long>(target.bits());
        if (!read_value(in, value, options.table, options.fallback)) return false;
        const auto mapping = options.table ? find_mapping(options.table) : std::nullopt;
        const bool vector = mapping && mapping->kind == MapKind::vector;
        target = T::from_bits(vector ? static_cast<std::uint64_t>(value) : static_cast<std::uint32_t>(value));
    } else if constexpr (is_time<T>) {
        const auto when = in.time(error);
        if (!error) target = static_cast<T>(when);
    } else if constexpr (std::is_pointer_v<T>) {
        using Nested = std::remove_cv_t<std::remove_pointer_t<T>>;
        target = load_block(in, type_of<Nested>());
        return target != nullptr;
    } else {
        static_assert(sizeof(T) == 0, "no stored form for this member type");
    }
    return !error;
}

template <typename R, typename T>
void write_scalar(Writer& out, const T& value, const FieldOptions<R>& options) {
    if constexpr (std::is_same_v<T, SharedString>) {
        out.string(value);
    } else if constexpr (is_number<T>) {
        if (options.table && !options.time)
            write_mapped(out, static_cast<long long>(value), options.table, false);
        else
            out.number(static_cast<long long>(value));
    } else if constexpr (is_flags<T>) {
        if (options.table)
            write_mapped(out, static_cast<long long>(value.bits()), options.table, false);
        else
            out.number(static_cast<int>(value.bits() & 0xffffffffu));
    } else if constexpr (is_time<T>) {
        out.time(static_cast<std::time_t>(value));
    } else if constexpr (std::is_pointer_v<T>) {
        using Nested = std::remove_cv_t<std::remove_pointer_t<T>>;
        if (value)
            write_block(out, type_of<Nested>(), *value);
        else
            out.text("{\n}");
    }
}

template <typename T>
long long scalar_number(const T& value) {
    if constexpr (is_flags<T>)
        return static_cast<long long>(value.bits());
    else
        return static_cast<long long>(value);
}

template <typename T>
T from_number(long long value) {
    if constexpr (is_flags<T>)
        return T::from_bits(static_cast<std::uint64_t>(value));
    else
        return static_cast<T>(value);
}

template <typename R, typename T>
void reset_scalar(T& target, const FieldOptions<R>& options) {
    if constexpr (std::is_same_v<T, SharedString>)
        target = options.text ? options.text : "";
    else if constexpr (is_flags<T>)
        target = T::from_bits(static_cast<std::uint64_t>(options.fallback));
    else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>)
        target = static_cast<T>(options.fallback);
}

template <typename R, typename A>
bool read_array(Reader& in, A& array, const Field<R>& field) {
    using Traits = ArrayTraits<A>;
    constexpr int size = static_cast<int>(Traits::size);
    if (in.letter() != '[') {
        bug("Expecting an array for %s.", field.key);
        return false;
    }
    std::array<bool, Traits::size> seen{};
    int slot = 0;
    int c;
    for (;;) {
        c = in.letter();
        if (c == end_of_file) {
            bug("load_array: EOF encountered.");
            return false;
        }
        if (c == ']') break;
        bool skip = false;
        if (c == '@') {
            const bool named = in.letter() == '(';
            in.unget();
            long long index = -1;
            if (!read_value(in, index, field.options.table, -1)) return false;
            if (named && index < 0) {
                bug("Unknown index in the array %s; its element is skipped.", field.key);
                skip = true;
            } else {
                slot = static_cast<int>(index);
            }
        } else {
            in.unget();
        }
        if (!skip && (slot < 0 || slot >= size)) {
            bug("Array index %d out of range for %s.", slot, field.key);
            return false;
        }
        if (skip) {
            typename Traits::Element ignored{};
            if (!read_scalar(in, ignored, field.options)) return false;
            if constexpr (std::is_pointer_v<typename Traits::Element>) {
                using Nested = std::remove_cv_t<std::remove_pointer_t<typename Traits::Element>>;
                type_of<Nested>().release(ignored);
            }
        } else {
            if (!read_scalar(in, array[slot], field.options)) return false;
            seen[static_cast<std::size_t>(slot)] = true;
            ++slot;
        }
        c = in.letter();
        if (c != ',') break;
    }
    for (int i = 0; i < size; ++i)
        if (!seen[static_cast<std::size_t>(i)]) reset_scalar(array[i], field.options);
    if (c != ']') {
        bug("Expecting an end of array for %s.", field.key);
        return false;
    }
    return true;
}

template <typename R, typename A>
void write_array(Writer& out, const A& array, const FieldOptions<R>& options) {
    out.text("[");
    for (std::size_t i = 0; i < ArrayTraits<A>::size; ++i) {
        if (i) out.text(", ");
        write_scalar(out, array[i], options);
    }
    out.text("]");
}

template <auto Member>
struct MemberOps {
    using R = typename MemberTraits<decltype(Member)>::Record;
    using T = typename MemberTraits<decltype(Member)>::Type;

    static constexpr FieldKind kind() {
        if constexpr (std::is_same_v<T, SharedString>)
            return FieldKind::string;
        else if constexpr (is_number<T>)
            return FieldKind::number;
        else if constexpr (is_flags<T>)
            return FieldKind::flags;
        else if constexpr (is_time<T>)
            return FieldKind::time;
        else if constexpr (ArrayTraits<T>::value)
            return FieldKind::array;
        else if constexpr (ListTraits<T>::value)
            return FieldKind::list;
        else if constexpr (std::is_pointer_v<T>)
            return FieldKind::record;
        else
            return FieldKind::custom;
    }

    static bool read(Reader& in, R& record, const Field<R>& field) {
        T& target = record.*Member;
        if constexpr (ArrayTraits<T>::value) {
            return read_array(in, target, field);
        } else if constexpr (ListTraits<T>::value) {
            using Element = typename ListTraits<T>::Element;
            for (;;) {
                Element* element = load_block(in, type_of<Element>());
                if (!element) return false;
                target.push_back(*element);
                const int c = in.letter();
                if (c != end_of_file) in.unget();
                if (c != '{') return true;
            }
        } else {
            return read_scalar(in, target, field.options);
        }
    }

    static void write(Writer& out, const R& record, const Field<R>& field) {
        const T& value = record.*Member;
        if constexpr (ArrayTraits<T>::value) {
            write_array(out, value, field.options);
        } else if constexpr (ListTraits<T>::value) {
            using Element = typename ListTraits<T>::Element;
            const auto& type = type_of<Element>();
            for (const Element& element : value) {
                if (type.leave_out && type.leave_out(element)) continue;
                out.printf("%s\t", field.key);
                write_block(out, type, element);
                out.text(";\n");
            }
        } else if constexpr (kind() == FieldKind::number || kind() == FieldKind::flags ||
                             kind() == FieldKind::time) {
            if (field.options.value)
                write_scalar(out, from_number<T>(field.options.value(record)), field.options);
            else
                write_scalar(out, value, field.options);
        } else {
            write_scalar(out, value, field.options);
        }
    }

    static bool is_default(const R& record, const Field<R>& field) {
        const T& value = record.*Member;
        if constexpr (std::is_same_v<T, SharedString>) {
            return value.view() == std::string_view(field.options.text ? field.options.text : "");
        } else if constexpr (ArrayTraits<T>::value) {
            return false;
        } else if constexpr (ListTraits<T>::value) {
            for (const auto& element : value) {
                (void)element;
                return false;
            }
            return true;
        } else if constexpr (std::is_pointer_v<T>) {
            return value == nullptr;
        } else {
            const long long written =
                field.options.value ? field.options.value(record) : scalar_number(value);
            return written == field.options.fallback;
        }
    }

    static void reset(R& record, const Field<R>& field) {
        T& target = record.*Member;
        if constexpr (ArrayTraits<T>::value) {
            for (auto& element : target) reset_scalar(element, field.options);
        } else {
            reset_scalar(target, field.options);
        }
    }

    static constexpr Access<R> access() { return {kind(), &read, &write, &is_default, &reset}; }
};

}  // namespace schema_detail

template <auto Member>
inline constexpr auto at = schema_detail::MemberOps<Member>::access();

// A row without a member of its own: its callbacks do all the work.
template <typename R>
inline constexpr Access<R> computed{FieldKind::custom};

template <typename R>
bool field_is_default(const R& record, const Field<R>& field) {
    if (field.options.mandatory) return false;
    if (field.options.is_default) return field.options.is_default(record);
    if (!field.access.is_default) return !field.options.write;
    return field.access.is_default(record, field);
}

template <typename R>
bool write_block(Writer& out, const RecordType<R>& type, const R& record) {
    out.text("{\n");
    for (const Field<R>& field : type.fields) {
        if (field_is_default(record, field)) continue;
        const bool list = field.access.kind == FieldKind::list;
        if (list && !field.options.write) {
            field.access.write(out, record, field);
            continue;
        }
        if (!list) out.printf("%s\t", field.key);
        if (field.options.write) {
            if (!field.options.write(out, record)) return false;
        } else {
            field.access.write(out, record, field);
        }
        if (!list) out.text(";\n");
    }
    out.text("}");
    return true;
}

// Writes "Type {block};\n".
template <typename R>
bool write_item(Writer& out, const RecordType<R>& type, const R& record) {
    out.printf("%s ", type.name);
    const bool ok = write_block(out, type, record);
    out.text(";\n");
    return ok;
}

// Reads a block into a record already made; false when it fails.
template <typename R>
bool read_block_into(Reader& in, const RecordType<R>& type, R& record) {
    using namespace schema_detail;
    if (in.letter() != '{') {
        bug("load_complex_block: no starting '{' character.");
        return false;
    }
    std::vector<bool> seen(type.fields.size());
    int start = 0;
    for (;;) {
        int c = in.letter();
        if (c == end_of_file) {
            bug("load_complex_block: EOF reached.");
            return false;
        }
        if (c == '}') break;
        if (c == '#') {
            in.to_eol();
            continue;
        }
        in.unget();
        bool error = false;
        const std::string key = in.word(error);
        if (error) {
            bug("Error reading key.");
            return false;
        }
        const int row = find_field(type, key, start);
        if (row < 0) {
            bug("Unknown key encountered '%s'.", key);
            if (!in.skip_value()) return false;
            start = 0;
            continue;
        }
        start = row;
        seen[static_cast<std::size_t>(row)] = true;
        const Field<R>& field = type.fields[static_cast<std::size_t>(row)];
        bool ok = field.options.read ? field.options.read(in, record)
                                     : field.access.read && field.access.read(in, record, field);
        if (ok && field.options.fix) ok = field.options.fix(record);
        if (!ok) {
            log_error_reading(field.key);
            return false;
        }
        if (!expect_semicolon(in, true)) return false;
    }
    for (std::size_t i = 0; i < type.fields.size(); ++i) {
        if (seen[i]) continue;
        const Field<R>& field = type.fields[i];
        if (field.options.mandatory) {
            bug("Problem in %s section, MAND field %s missing.", type.name, field.key);
            return false;
        }
        if (field.access.reset) field.access.reset(record, field);
    }
    return !type.fix || type.fix(record);
}

// A new record read from a block; none when the block fails, and then
// nothing of it is left behind.
template <typename R>
R* load_block(Reader& in, const RecordType<R>& type) {
    R* record = type.make();
    if (read_block_into(in, type, *record)) return record;
    type.release(record);
    return nullptr;
}

// One row of the type table: the word that opens an item in a file, and the
// reading of its block and ';' and the adding of its record to the world.
enum class ItemLoad { added, bad_item, refused };
struct TypeRow {
    const char* name;
    ItemLoad (*load)(Reader&);
};

// An item's block and the ';' after it; the type name has been read.
template <typename R>
R* load_item(Reader& in, const RecordType<R>& type) {
    R* record = load_block(in, type);
    if (!record) {
        bug("read_next_item: error reading item");
        return nullptr;
    }
    if (!schema_detail::expect_semicolon(in, false)) {
        type.release(record);
        return nullptr;
    }
    return record;
}

template <typename R>
ItemLoad load_and_add(Reader& in) {
    const RecordType<R>& type = schema_detail::type_of<R>();
    R* record = load_item(in, type);
    if (!record) return ItemLoad::bad_item;
    if (!type.add || !type.add(*record)) {
        type.release(record);
        return ItemLoad::refused;
    }
    return ItemLoad::added;
}

template <typename R>
constexpr TypeRow type_row(const char* name) {
    return {name, &load_and_add<R>};
}

// Reads up to the type name of the next item, passing over comments and the
// header's "-Version" and "-Date": the item's row, or the end of the file.
enum class NextItem { item, end, error };
[[nodiscard]] NextItem next_item(Reader& in, std::span<const TypeRow> types, const TypeRow*& found);

// Reads every item of the text and adds each to the world; false when an
// item fails, and the items after it are not read.
bool load_file_stream(Reader& in, std::span<const TypeRow> types);

enum class FileLoad { loaded, not_opened, failed };
// Opens, reads and adds the items of one file.
FileLoad open_file_reading(std::string_view path, std::span<const TypeRow> types);
