// Looking at rooms, characters and objects, and the display routines that
// every listing of objects and characters shares.
#pragma once

#include <string>
#include <string_view>

#include "world/records/char.h"

struct Obj;

void do_exits(Char& ch, std::string_view argument);
// "|illi|" as the argument is the automatic look after a character has been
// put into a room: brief players skip the description, no trap is noticed,
// and a tracker takes its next step.
void do_look(Char& ch, std::string_view argument);
void do_examine(Char& ch, std::string_view argument);
void do_read(Char& ch, std::string_view argument);
// The examination of one object where it is, in the viewer's hands or offered
// in another's: nothing is moved, worn or unworn for the look.
void examine_object(Char& ch, Obj& obj, std::string_view word);

inline constexpr std::string_view auto_look = "|illi|";

// The lines of one view, gathered and written to the viewer's connection at
// once rather than sent one by one. That reads exactly as the sends would
// while no line would be paged on its own (the pager takes a text of 600
// bytes or more), none ends in a lone ampersand, which the next line's first
// byte would complete into a code, and all of them together stay within 4096
// bytes, which their colour codes cannot swell past the conversion's limit.
// A line that breaks one of these goes alone, in its turn, as it always did.
class ViewText {
  public:
    explicit ViewText(Char& viewer);
    ViewText(const ViewText&) = delete;
    ViewText& operator=(const ViewText&) = delete;
    ~ViewText();

    // The text to write the next line onto; `end_line` takes it in.
    std::string& line() {
        start_ = text_.size();
        return text_;
    }
    void end_line();
    void add(std::string_view line) {
        this->line() += line;
        end_line();
    }
    // What was gathered goes out now, before something else is sent.
    void flush();

  private:
    Char& viewer_;
    std::string& text_;
    std::string own_;  // for a view drawn while another is being gathered
    std::size_t start_ = 0;
};

// True when the character can see; otherwise it is told it cannot.
bool check_blind(Char& ch);
// Appends one object's line, without a line end: the short form for
// inventories and containers, the long form for objects on a floor.
std::string& format_obj_line(std::string& out, const Obj& obj, Char& viewer, bool short_form);
// The visible, unworn objects of a list, identical lines combined into a
// count for viewers who combine; sent as one text.
void show_obj_list(const ObjContents& list, Char& viewer, bool short_form, bool show_nothing);
// One character's line as the viewer sees it in a room.
void show_char_line(Char& victim, Char& viewer);
// Everyone of a room's people but the viewer.
void show_room_chars(const List<Char, &Char::room_link>& people, Char& viewer);
// The close look at one character: race, lore, description, health, equipment.
void show_char_look(Char& victim, Char& viewer);
