// Messages to the people of a room: the least of it, until the messages are built.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

struct Char;
struct Obj;

inline constexpr int TO_ROOM = 0;
inline constexpr int TO_NOTVICT = 1;
inline constexpr int TO_VICT = 2;
inline constexpr int TO_CHAR = 3;
inline constexpr int TO_ALL = 4;
inline constexpr int TO_VISIBLE = 5;

// Nothing, a character, an object or a text.
class ActArg {
  public:
    ActArg() = default;
    ActArg(std::nullptr_t) {}                                            // NOLINT
    ActArg(Char* ch) : value_(ch) {}                                     // NOLINT
    ActArg(Obj* obj) : value_(obj) {}                                    // NOLINT
    ActArg(std::string_view text) : value_(text) {}                      // NOLINT
    ActArg(const char* text) : value_(std::string_view(text)) {}         // NOLINT
    ActArg(const std::string& text) : value_(std::string_view(text)) {}  // NOLINT

  private:
    std::variant<std::monostate, Char*, Obj*, std::string_view> value_;
};

void act(std::string_view format, Char& ch, ActArg arg1, ActArg arg2, int type);
