// Typed bit sets and the rows of the word tables that name their bits.
//
// An enum lists bit numbers (0..63); `Flags<Enum>` holds a set of them, so a
// room flag cannot be tested on an exit. One X-macro list of rows
// X(ENUMERATOR, "word", bit, settable) makes both the enum and its word table:
//
//   #define EXIT_FLAG_ROWS(X) X(EX_DOOR, "door", 0, true) X(EX_CLOSED, "closed", 1, true)
//   VERDANE_FLAG_ENUM(ExitFlag, EXIT_FLAG_ROWS)
//   inline constexpr FlagEntry exit_flags[] = {EXIT_FLAG_ROWS(VERDANE_MASK_ROW) {}};
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <type_traits>

// One row of a word table: a mask, a single value or a bit number, by the
// table's kind. Words that are not settable are accepted only from files
// read at boot. A table ends with a row whose name is empty.
struct FlagEntry {
    const char* name = "";
    int value = 0;
    bool settable = false;
};
using FlagTable = std::span<const FlagEntry>;

#define VERDANE_FLAG_ENUMERATOR(id, word, bit, settable) id = (bit),
#define VERDANE_FLAG_ENUM(Name, ROWS) enum Name : std::uint8_t { ROWS(VERDANE_FLAG_ENUMERATOR) };
#define VERDANE_MASK_ROW(id, word, bit, settable) FlagEntry{(word), 1 << (bit), (settable)},
#define VERDANE_BIT_ROW(id, word, bit, settable) FlagEntry{(word), (bit), (settable)},

template <typename E>
requires std::is_enum_v<E>
class Flags {
  public:
    constexpr Flags() = default;
    constexpr Flags(std::initializer_list<E> bits) {
        for (E bit : bits) set(bit);
    }
    // From the stored form: a mask, or the two 32-bit words of a vector.
    static constexpr Flags from_bits(std::uint64_t bits) {
        Flags flags;
        flags.bits_ = bits;
        return flags;
    }

    [[nodiscard]] constexpr bool has(E bit) const { return bits_ & mask(bit); }
    constexpr void set(E bit) { bits_ |= mask(bit); }
    constexpr void clear(E bit) { bits_ &= ~mask(bit); }
    constexpr void toggle(E bit) { bits_ ^= mask(bit); }
    constexpr void set(E bit, bool on) { on ? set(bit) : clear(bit); }

    [[nodiscard]] constexpr bool any(Flags other) const { return bits_ & other.bits_; }
    [[nodiscard]] constexpr bool all(Flags other) const { return (bits_ & other.bits_) == other.bits_; }
    constexpr void set(Flags other) { bits_ |= other.bits_; }
    constexpr void clear(Flags other) { bits_ &= ~other.bits_; }
    constexpr void clear_all() { bits_ = 0; }

    [[nodiscard]] constexpr bool empty() const { return bits_ == 0; }
    [[nodiscard]] constexpr std::uint64_t bits() const { return bits_; }
    // The low 32 bits, as a mask table stores them in a file.
    [[nodiscard]] constexpr int mask32() const { return static_cast<int>(bits_ & 0xffffffffu); }
    [[nodiscard]] constexpr std::uint32_t word(int n) const {
        return static_cast<std::uint32_t>(bits_ >> (32 * n));
    }

    constexpr bool operator==(const Flags&) const = default;
    constexpr Flags operator|(Flags other) const { return from_bits(bits_ | other.bits_); }
    constexpr Flags operator&(Flags other) const { return from_bits(bits_ & other.bits_); }

  private:
    static constexpr std::uint64_t mask(E bit) { return std::uint64_t{1} << static_cast<unsigned>(bit); }
    std::uint64_t bits_ = 0;
};
