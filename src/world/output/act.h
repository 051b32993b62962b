// Messages to the people of a room: one format, filled in for each recipient
// with names, pronouns and objects as that recipient sees them, and offered
// to the act triggers of the mobile programs.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "base/shared_string.h"

struct Char;
struct Obj;
struct Room;

// Who receives an act message.
inline constexpr int TO_ROOM = 0;     // everyone in the room but the actor
inline constexpr int TO_NOTVICT = 1;  // everyone but the actor and the victim
inline constexpr int TO_VICT = 2;     // the victim only
inline constexpr int TO_CHAR = 3;     // the actor only
inline constexpr int TO_ALL = 4;      // everyone in the room
inline constexpr int TO_VISIBLE = 5;  // everyone but the actor who can see the actor

// What `act` takes as its arguments: nothing, a character, an object or a
// text. A text is only viewed: it must outlive the call.
class ActArg {
  public:
    ActArg() = default;
    ActArg(std::nullptr_t) {}  // NOLINT: nothing converts
    ActArg(Char* ch) {         // NOLINT
        if (ch) value_ = ch;
    }
    ActArg(Char& ch) : value_(&ch) {}  // NOLINT
    ActArg(Obj* obj) {                 // NOLINT
        if (obj) value_ = obj;
    }
    ActArg(Obj& obj) : value_(&obj) {}                                   // NOLINT
    ActArg(std::string_view text) : value_(text) {}                      // NOLINT
    ActArg(const char* text) : value_(std::string_view(text)) {}         // NOLINT
    ActArg(const std::string& text) : value_(std::string_view(text)) {}  // NOLINT
    ActArg(const SharedString& text) : value_(text.view()) {}            // NOLINT

    [[nodiscard]] bool empty() const { return std::holds_alternative<std::monostate>(value_); }
    [[nodiscard]] Char* character() const {
        auto* p = std::get_if<Char*>(&value_);
        return p ? *p : nullptr;
    }
    [[nodiscard]] Obj* object() const {
        auto* p = std::get_if<Obj*>(&value_);
        return p ? *p : nullptr;
    }
    [[nodiscard]] const std::string_view* text() const { return std::get_if<std::string_view>(&value_); }

  private:
    std::variant<std::monostate, Char*, Obj*, std::string_view> value_;
};

// The message as `to` reads it (none: as nobody in particular sees it), with
// "&n\n\r" appended and its first letter raised.
[[nodiscard]] std::string act_string(std::string_view format, Char* to, Char& ch, const ActArg& arg1,
                                     const ActArg& arg2, int type);

void act(std::string_view format, Char& ch, ActArg arg1, ActArg arg2, int type);
// As act, with `ch` heard as if he stood in `room`; he does not move there.
void act_from(Room& room, std::string_view format, Char& ch, ActArg arg1, ActArg arg2, int type);

// The text as an act format to every connected character in the room, with
// "$n" standing for the recipient.
void send_to_room(std::string_view text, Room& room);
