// The few calls that go up the house: a lower floor calls a function that a
// higher one defines. Each group names the floor that defines it, so that
// includes never form a loop and every upward call can be read on one page.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "world/records/event.h"

struct Char;
struct Obj;
struct Room;
struct Area;
struct Descriptor;
namespace platform {
class Stream;
}
struct Clan;
struct Social;
class ActArg;

// Defined by server/ (the interpreter, the connections and the login, the event
// callbacks, regeneration and socials).
void interpret(Char& ch, std::string_view line);
// What is being run now, for the report of a crash: the actor, its room and
// the line (a mob command marked "MP"), with " (Finished)" once it has returned.
extern std::string last_command;
// A connection restored after a restart in place, and the end of one.
Descriptor& attach_descriptor(std::unique_ptr<platform::Stream> stream, std::string_view host);
void close_socket(Descriptor& d);
// A connection put back at the login's name prompt, and handed a name there.
void set_con_state(Descriptor& d, std::string_view name);
void con_get_name(Descriptor& d, std::string_view line);
// An explosive goes off where it is, setting off the explosives around it.
void obj_explode(Obj& obj);
// The periodic events of a new mobile, of a mobile that starts to fight, of
// a room at boot and of a new object (the event callbacks).
void start_mob_events(Char& mob);
void start_fight_events(Char& mob);
void start_room_events(Room& room);
void start_obj_events(Obj& obj);
// The words of the command table and the trust each asks for, in table order.
struct CommandWord {
    const char* name;
    int level;
};
std::vector<CommandWord> command_words();
// Whether a new character could take the name.
[[nodiscard]] bool check_parse_name(std::string_view name);
// Prints the combined attack lines of the room collected this pulse.
void flush_attack_messages(Room& room);
// The three conditions of a player: drunkenness, hunger and thirst.
enum Condition : int { COND_DRUNK = 0, COND_FULL = 1, COND_THIRST = 2 };
// Changes a player's condition, with its messages.
void gain_condition(Char& ch, int condition, int change);
// One tick's regeneration of the character's mana in every sphere.
void mana_gain(Char& ch);
// The interpreter's reply to a word that is no command.
void unknown_command(Char& ch);
// The alphabetically first social of the word's bucket whose name the word begins.
[[nodiscard]] Social* find_social(std::string_view word);

// Defined by progs/ (the program interpreter, its triggers and mob commands).
// Gives back a waiting program's state, its local variables with it.
void free_mprog_wait(MprogWait& wait);
void prog_bug(Char& mob, std::string_view text);
// Run the programs of a type whose percentage passes; -99 when none ran.
int mob_percent_trigger(Char& mob, Char* actor, Obj* obj, Char* target, int type);
int obj_percent_trigger(Char* actor, Obj& obj, Char* target, int type);
// An object was put into a container; an object or gold was handed to a mobile.
void putin_trigger(Char& actor, Obj& container, Obj& obj);
void give_trigger(Char& mob, Char& giver, Obj& obj);
void bribe_trigger(Char& mob, Char& giver, int amount);
// Boot: the mobile that runs the programs of objects and rooms.
void init_supermob();
// Runs the line as a mob command when its first word names one.
[[nodiscard]] bool mpcommand_interpret(Char& mob, std::string_view line);
// A spell cast at a mobile: the first of its spell programs whose words
// begin the spell's name runs; -99 when none ran.
int spell_trigger(Char& mob, Char& actor, int sn);
// Queues the act programs of a mobile that hears an act message.
void mob_act_trigger(std::string_view text, Char& recipient, Char& actor, Obj* obj, Char* victim);
// Queues the act programs of a room and of the objects in it.
void room_act_trigger(std::string_view text, Room& room, Char& actor, Obj* obj, const ActArg& arg2);
// True when a command program of the character's surroundings took the line.
bool command_trigger(Char& ch, std::string_view word, std::string_view argument);

// Defined by combat/ (the fight, holds and webs).
// One struggle of a held character against what holds it.
void web_struggle(Char& ch);
// The condition line of the character's opponent, when it fights.
void show_condition(Char& ch);
// A blow with every check, message and consequence; true when the victim
// died or the blow was blocked.
bool damage(Char& ch, Char& victim, int dam, int dt, int location);
void stop_fighting(Char& ch, bool both);
// Casts a spell from an object (a pill, a potion); a skill number below 1
// casts nothing. `argument` is the spell's free text.
void obj_cast_spell(int sn, int level, Char& ch, Char* victim, Obj* obj, std::string_view argument = {});
// The row of the special function of that name, 0 when none.
int spec_lookup(std::string_view name);
// Raises a corpse as the caster's undead servant.
void animate_corpse(Char& caster, Obj& corpse, int sn, int level);
// Moves the character to a random fitting room of its plane; it stays when none fits.
void char_to_random_room(Char& ch);

// Defined by commands/ (looking, moving, objects, groups, clans, religions,
// channels, notes and the auction).
// Every note of every board goes with the world it was written in.
void clear_boards();
// The religion of that name, or none.
struct Religion;
[[nodiscard]] Religion* religion_lookup(std::string_view name);
void do_look(Char& ch, std::string_view argument);
void do_help(Char& ch, std::string_view argument);
// What a fight makes others do: loot, sacrifice, wear, sleep, recall, quit,
// eat and shout.
void do_get(Char& ch, std::string_view argument);
void do_sacrifice(Char& ch, std::string_view argument);
void do_wear(Char& ch, std::string_view argument);
void do_sleep(Char& ch, std::string_view argument);
void do_recall(Char& ch, std::string_view argument);
void do_quit(Char& ch, std::string_view argument);
void do_eat(Char& ch, std::string_view argument);
void do_shout(Char& ch, std::string_view argument);
// True when the character can see; otherwise it is told it cannot.
bool check_blind(Char& ch);
// Moves the character through an exit, as a typed direction does. Programs
// fired on the way may move, kill or extract the mover.
void do_move(Char& ch, int door);
// Says the text aloud, as the command does: a mobile's battle cry, for one.
void do_say(Char& ch, std::string_view argument);
// Takes off what is worn at the location; true when it is free afterwards.
bool remove_obj(Char& ch, int location, bool replace);
// Both have the same group leader (themselves when they have none).
[[nodiscard]] bool in_same_group(const Char& a, const Char& b);
// The character stops following its master, with the messages.
void stop_follower(Char& ch);
// The character starts to follow the master, with the messages.
void add_follower(Char& ch, Char& master);
// The victim's clan is at war with the character's.
[[nodiscard]] bool clan_at_war(const Char& ch, const Char& victim);
// Ends juggling: every juggled object is taken off.
void stop_juggling(Char& ch);
// A character leaving the world is followed, led and hunted by nobody.
void release_followers(Char& ch);
// Whether the player may leave the game now; tells him why not.
bool can_quit(Char& ch);
// A leaving player's open trade is called off, and his clan lets him go.
void withdraw_trade(Char& ch);
void remove_from_clan(Char& ch);
// Clans by name and ranks in them, and a player's title, as the programs set them.
[[nodiscard]] Clan* clan_lookup(std::string_view name);
void set_clan_rank(Char& ch, Clan& clan, int rank);
void set_title(Char& ch, std::string_view title);
// A notice to the immortals of at least `min_trust` who follow the kind,
// and a line on a public channel (no speaker for the system's announcements).
void wiznet_send(Char* ch, ChannelFlag kind, int min_trust, std::string_view text);
void send_on_channel(Char* ch, std::string_view text, ChannelFlag channel, std::string_view verb);
// Boot: each order's religion token goes to its area's token room.
void place_religion_tokens();
// Boot: the note boards, read and written back; the auction, cleared.
void load_notes();
void save_all_boards();
void auction_reset();
// Before a stop or restart saves the players: a running lot goes back to its seller.
void auction_return_lot();
// The object on sale, held by the auction for its seller.
[[nodiscard]] bool is_auction_lot(const Obj& obj);
// The only way an order's karma changes; gives the new karma.
int change_karma(Clan& order, int amount);

// Defined by building/ (immortal commands, the online editors, the builders' rights).
// Whether the controlling character may build in the area: its security or the
// area's builders; never without a connection, for a mobile or for no area.
bool is_builder(const Char& ch, const Area* area);
// The area of what the character's connection edits, else of his room.
[[nodiscard]] Area* get_editing_area(Char& ch);
void do_return(Char& ch, std::string_view argument);
// The immortals' purge without its authority check (a mobile purges quietly),
// and the "N.word" text that names a character from inside its room.
void purge_target(Char& ch, std::string_view argument);
[[nodiscard]] std::string char_target_name(const Char& ch);
// The connection's string editor has ended (or its connection closes): the
// online editor that opened it marks its record's area again.
void string_editing_ended(const Descriptor& d);
// The vnum or key and the name of what the character's connection edits.
std::string olc_ed_vnum(Char& ch);
std::string olc_ed_name(Char& ch);

// Defined by world/storage/ (the player and system files).
// False when the player's file could not be written.
[[nodiscard]] bool save_char_obj(Char& ch);
// The paths of the system files that could not be written.
[[nodiscard]] std::vector<std::string> save_system_files();

// Defined by world/rules/ (the event queue).
// Takes every event of a list off the time wheel and frees it.
void strip_all_events(EventList& events);

// Defined by world/output/ (the string editor).
// A connection that edits a text held inside the bytes from `begin` to `end`
// stops editing: whoever frees or posts a record with editable texts calls
// `end_editing_of` first, so that no editor writes into a freed field.
void end_editing_within(const std::byte* begin, const std::byte* end);
template <typename Record>
void end_editing_of(const Record& record) {
    const auto* begin = reinterpret_cast<const std::byte*>(&record);
    end_editing_within(begin, begin + sizeof(Record));
}
