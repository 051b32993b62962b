// A character in the world: a player or a mobile instance (an NPC), and the
// data that only players have. Start values are those of a fresh record.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>

#include "base/flags.h"
#include "base/list.h"
#include "base/shared_string.h"
#include "world/records/alias.h"
#include "world/records/event.h"
#include "world/records/object.h"
#include "world/records/prog.h"
#include "world/records/ref.h"
#include "world/tables/flags.h"
#include "world/tables/skills.h"
#include "world/vnums.h"

struct Room;
struct Mobile;
struct Quest;
struct Religion;
struct Clan;
struct Note;
struct Trade;
struct Descriptor;
struct Char;

// Whom a character fights. Setting it also files the fighter with the one he
// fights (`Char::attackers`), so that those who fight somebody are found
// without a walk of the world. It reads as the pointer it holds.
class Foe {
  public:
    explicit Foe(Char& owner) : owner_(owner) {}
    Foe(const Foe&) = delete;
    Foe& operator=(const Foe& other) { return *this = other.get(); }
    Foe& operator=(Char* target);
    ~Foe();

    [[nodiscard]] Char* get() const { return target_.get(); }
    operator Char*() const { return target_.get(); }  // NOLINT: reads as a pointer
    Char* operator->() const { return target_.get(); }
    Char& operator*() const { return *target_; }

  private:
    Char& owner_;
    Ref<Char> target_;
};

// Mana and magic skill come in five spheres: air, earth, fire, spirit, water.
inline constexpr int sphere_count = 5;
// The note boards each player keeps a last-read time for.
inline constexpr int board_count = 8;
// Wear locations that hold one object each; juggled (31) holds any number.
inline constexpr int single_wear_slots = LOC_JUGGLED;

// NPCs hold bits of the act table, players bits of the pcact table: the
// two tables share the set, and bit 0 marks an NPC in both.
class CharAct {
  public:
    constexpr CharAct() = default;
    static constexpr CharAct from_bits(std::uint64_t bits) {
        CharAct act;
        act.bits_ = bits;
        return act;
    }

    [[nodiscard]] constexpr bool has(ActFlag bit) const { return bits_ & mask(bit); }
    [[nodiscard]] constexpr bool has(PcActFlag bit) const { return bits_ & mask(bit); }
    constexpr void set(ActFlag bit, bool on = true) { on ? bits_ |= mask(bit) : bits_ &= ~mask(bit); }
    constexpr void set(PcActFlag bit, bool on = true) { on ? bits_ |= mask(bit) : bits_ &= ~mask(bit); }
    constexpr void clear(ActFlag bit) { set(bit, false); }
    constexpr void clear(PcActFlag bit) { set(bit, false); }
    constexpr void toggle(ActFlag bit) { bits_ ^= mask(bit); }
    constexpr void toggle(PcActFlag bit) { bits_ ^= mask(bit); }

    [[nodiscard]] constexpr Flags<ActFlag> npc() const { return Flags<ActFlag>::from_bits(bits_); }
    [[nodiscard]] constexpr Flags<PcActFlag> player() const { return Flags<PcActFlag>::from_bits(bits_); }
    constexpr CharAct& operator=(Flags<ActFlag> flags) {
        bits_ = flags.bits();
        return *this;
    }
    constexpr CharAct& operator=(Flags<PcActFlag> flags) {
        bits_ = flags.bits();
        return *this;
    }

    [[nodiscard]] constexpr std::uint64_t bits() const { return bits_; }
    [[nodiscard]] constexpr bool empty() const { return bits_ == 0; }
    constexpr bool operator==(const CharAct&) const = default;

  private:
    template <typename E>
    static constexpr std::uint64_t mask(E bit) {
        return std::uint64_t{1} << static_cast<unsigned>(bit);
    }
    std::uint64_t bits_ = 0;
};

// Takes the character off the list of those whose attack lines may be due.
void forget_attack_lines(Char& ch);

// The first cache line holds what a player's every line and every prompt
// read: the aliases looked for, the idle timer that typing clears, the
// prompt and the tags in front of it, and the pager's setting.
struct alignas(64) PcData {
    List<Alias, &Alias::link> alias;  // newest first
    SharedString prompt;
    Trade* trade = nullptr;  // not saved
    Quest* quest = nullptr;
    int idle_timer = 0;
    int page = 0;  // -1 no paging
    Religion* religion = nullptr;
    Clan* clan = nullptr;
    Note* note = nullptr;   // being written; not saved
    int current_board = 0;  // not saved
    int clanrank = 0;       // 1..5, 0 none
    SharedString password;
    SharedString bamfin;
    SharedString bamfout;
    SharedString immname;
    SharedString setmin;
    SharedString setmout;
    SharedString immskill;
    SharedString title;
    int strength = 0;
    int intelligence = 0;
    int wisdom = 0;
    int dexterity = 0;
    int constitution = 0;
    // Summed from affects; not saved.
    int mod_strength = 0;
    int mod_intelligence = 0;
    int mod_wisdom = 0;
    int mod_dexterity = 0;
    int mod_constitution = 0;
    std::array<int, sphere_count> magic{};
    std::array<int, sphere_count> magic_bonus{};  // not saved
    int drunk = 0;
    int full = 0;
    int thirst = 0;
    std::array<int, MAX_SKILL> skill{};  // learned percent per skill
    std::array<int, 5> multiclass{};     // per base class: 0 none .. 4 first class
    int killed = 0;
    int died = 0;
    int bank = 0;
    int familiar = 0;
    int blink_rate = 0;  // not saved
    int bounty = 0;
    int state_flags = 0;  // not saved
    bool switched = false;
    int security = 0;
    int language = 0;
    std::array<std::time_t, board_count> board{};  // last-read stamps
};

// Each record starts on a cache line. The first two hold what nearly every
// command and every pass over the characters reads, beside the links that
// the walks read: the loop's passes over the connections read the lag, the
// player data, the act bits and whom he fights (the pointer that `fighting`
// starts with) and nothing further on.
struct alignas(64) Char {
    ListLink<Char> link;  // char_list, newest first
    // Next to the links, since every walk of a list reads it with them.
    bool deleted = false;
    int wait = 0;
    ListLink<Char> room_link;  // the room's people, newest first
    Descriptor* desc = nullptr;
    Room* in_room = nullptr;
    PcData* pcdata = nullptr;
    CharAct act;
    Flags<AffectFlag> affected_by;
    Position position = POS_STANDING;
    int level = 0;
    int trust = 0;
    Foe fighting{*this};
    Mobile* mob_index = nullptr;
    Room* was_in_room = nullptr;
    ListLink<Char> proto_link;  // the prototype's instances, newest first
    ListLink<Char> fight_link;  // a room's round of fighters
    Referrers<Char> referrers;
    ListLink<Char> foe_link;  // the attackers of the one he fights
    // Those whose `fighting` is this character, in no order. When a record
    // leaves the world, `forget_char` empties the list with its references.
    List<Char, &Char::foe_link> attackers;
    // Rises with every entry into char_list, so that a later entry, nearer
    // the list's head, has a greater number: the list's order without a walk.
    std::uint64_t listed = 0;
    ListLink<Char> purge_link;  // the records waiting for the purge

    Ref<Char> master;
    Ref<Char> leader;
    Ref<Char> reply;
    Ref<Char> hunting;
    Ref<Char> fearing;
    int spec_fun = 0;
    List<MpVar, &MpVar::link> variables;
    EventList events;
    List<Affect, &Affect::link> affected;
    List<Obj, &Obj::content_link> carrying;  // worn objects too
    // The room a player file names, by vnum (-1 none), kept while the character
    // read from it stands outside the game; he enters there.
    int saved_room = -1;
    Ref<Obj> on;
    SharedString name;
    SharedString short_descr;
    SharedString long_descr;
    SharedString description;
    Sex sex = SEX_NEUTRAL;
    int class_index = 0;
    int race = 0;
    int sublevel = 0;
    int played = 0;
    std::time_t logon = 0;
    std::time_t save_time = 0;
    int hp = 20;
    int maxhp = 20;
    std::array<int, sphere_count> mana{100, 100, 100, 100, 100};
    std::array<int, sphere_count> maxmana{20, 20, 20, 20, 20};
    int move = 100;
    int maxmove = 100;
    int gold = 0;
    int tnl = 0;
    // Beside the numbers that a prompt shows, for the tags in front of it read it too.
    Flags<ChannelFlag> deaf;
    int defences_used = 0;
    int practice = 300;
    long long carry_weight = 0;  // a sum of int weights, kept exact
    int carry_number = 0;
    int magic_resist = 0;
    int align = 0;
    int hitroll = 0;
    int damroll = 0;
    int speed = 0;
    int armour = 100;
    int wimpy = 0;
    int recall = vnum::temple;
    int resilience = 0;
    int body_temp = 0;
    int size = 0;
    Flags<LimbFlag> parts;
    Flags<LimbFlag> damaged;
    int attack_count = 0;
    int attack_damage = 0;
    int attack_exp = 0;
    // On `chars_with_attack_lines` from the moment the three above may give
    // a line, so that a pulse in which nobody has one looks at no room.
    ListLink<Char> attack_link;
    int initiative = 0;
    int id = 0;

    // The objects worn at locations 1..30, kept by equip_char and unequip_char.
    std::array<Obj*, single_wear_slots> equipment{};
    // What entering its room gave the room: a head count, and light (its
    // darkness and its worn objects), taken back exactly on leaving.
    bool counted = false;
    int light_given = 0;
    // What standing in its room adds to the room's `command_mobiles` and
    // `hostile_mobiles`, taken back exactly on leaving.
    bool counted_commands = false;
    bool counted_hostile = false;
    ListLink<Char> mobile_link;  // a mobile's place among the mobiles of its room

    [[nodiscard]] bool is_npc() const { return act.has(ACT_NPC); }

    // A record made outside the pool, as a scratch copy is, may still be listed.
    // Its fight is undone first, while the lists that it files him on still
    // stand: `fighting` lies in front of them and would go after them.
    ~Char() {
        fighting = nullptr;
        forget_attack_lines(*this);
    }
};

// A player with his player data: what any rule that reads that data asks first.
[[nodiscard]] inline bool is_player(const Char& ch) { return !ch.is_npc() && ch.pcdata; }

// Lists the character among those whose attack lines may be due (see
// `Char::attack_link`); a fighter's count of blows may already stand at 0.
void note_attack_lines(Char& ch);

inline Foe& Foe::operator=(Char* target) {
    if (target == target_.get()) return *this;
    if (target_) target_->attackers.remove(owner_);
    target_ = target;
    if (target) {
        target->attackers.push_back(owner_);
        note_attack_lines(owner_);
    }
    return *this;
}

inline Foe::~Foe() { *this = nullptr; }

[[nodiscard]] PcData* new_pcdata();
void free_pcdata(PcData* pcdata);

// A cleared character with the next id, on no list; a player's has a fresh
// `PcData`, an NPC's `act` has `ACT_NPC`.
[[nodiscard]] Char* new_char(bool is_player);
// Gives the record, its affects, variables, aliases, quest and `PcData` back
// to their free lists. `free_char` takes it out of the world first.
void release_char(Char* ch);

// A character under a charm, who does his master's will.
[[nodiscard]] inline bool charmed(const Char& ch) { return ch.affected_by.has(AFF_CHARM); }
// A player, never a mobile, with the setting on.
[[nodiscard]] inline bool player_with(const Char& ch, PcActFlag flag) {
    return !ch.is_npc() && ch.act.has(flag);
}
