/*
 * Turns a blow's damage into what the room reads and what the body suffers. dam_message picks the
 * words, shares experience among the attacker's group and keeps the attacker's totals, while
 * show_condition reports the opponent's health. wound_check rolls for a lucky wound: it may call
 * sever_part, which leaves a piece, drops the gear that needed the limb and can kill, and it then
 * adds damage through damage(). The victim's limb bits tie these together, parts for what is still
 * there and damaged for what was wounded before.
 */
#include "combat/fight/wounds.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "base/arith.h"
#include "base/format.h"
#include "base/log.h"
#include "base/random.h"
#include "combat/fight/damage.h"
#include "combat/fight/death.h"
#include "combat/fight/rounds.h"
#include "world/output/act.h"
#include "world/output/send.h"
#include "world/records/char.h"
#include "world/records/descriptor.h"
#include "world/records/object.h"
#include "world/records/room.h"
#include "world/records/world.h"
#include "world/rules/carrying.h"
#include "world/rules/equipment.h"
#include "world/rules/experience.h"
#include "world/rules/instances.h"
#include "world/rules/stats.h"
#include "world/rules/trust.h"
#include "world/rules/visibility.h"
#include "world/tables/races.h"
#include "world/tables/wear_info.h"
#include "world/upcalls.h"

// Rows are read from the top and the first whose percent reaches the roll wins, so the numbers
// must keep rising: 24 to 29 means the left hand, and above 91 nothing is hit. The masks nest: the
// left arm 0xa8 includes the hand 0xa0, which includes the fingers 0x80, so losing the arm takes
// the rest with it.
const BodyPart body_part_table[body_part_count] = {
    {1, 0x1c4006, 50, "&yYour head is chopped off!", "&y$n's head goes flying with an arc of blood!"},
    {3, 0x4, 51, "&yYour eyes are gouged out.", "&y$n's eyes drop out on the ground!"},
    {13, 0xa8, 52, "&yYour left arm is chopped off!", "&y$n's left arm goes flying!"},
    {23, 0x150, 52, "&yYour right arm is chopped off!", "&y$n's right arm goes flying!"},
    {29, 0xa0, 53, "&yYour left hand is chopped off!", "&y$n's left hand goes flying!"},
    {35, 0x140, 53, "&yYour right hand is chopped off!", "&y$n's right hand goes flying!"},
    {38, 0x80, 54, "&yYour left fingers are chopped off!", "&y$n's left fingers drop to the ground!"},
    {41, 0x100, 54, "&yYour right fingers are chopped off!", "&y$n's right fingers drop to the ground!"},
    {51, 0xa00, 55, "&yYour left leg is chopped off!", "&y$n's left leg goes flying!"},
    {61, 0x1400, 55, "&yYour right leg is chopped off!", "&y$n's right leg goes flying!"},
    {67, 0x800, 56, "&yYour left foot is chopped off!", "&y$n's left foot goes flying!"},
    {73, 0x1000, 56, "&yYour right foot is chopped off!", "&y$n's right foot goes flying!"},
    {75, 0x2000, 57, "&yYour tail is severed!", "&y$n's tail is severed!"},
    {77, 0x4000, 58, "&yYour horns are shorn from your head!", "&y$n's horns are shorn from $s head!"},
    {79, 0x8000, 59, "&yYour wings are chopped off!", "&y$n's wings flutter to the ground!"},
    {81, 0x10000, 60, "&yYour lungs are torn out!", "&y$n's lungs are torn out!"},
    {83, 0x20000, 61, "&yYour gills are ripped off!", "&y$n's gills are ripped off!"},
    {86, 0x80000, 62, "&yYour left ear drops to the ground.", "&y$n's left ear drops to the ground."},
    {89, 0x100000, 62, "&yYour right ear drops to the ground.", "&y$n's right ear drops to the ground."},
    {91, 0x40000, 63, "&yYour nose drops to the ground.", "&y$n's nose drops to the ground."},
};

namespace {

// A row serves damage above the previous row's limit up to its own, with one wording each for
// ordinary, fire and cold blows.
struct DamVerb {
    int limit;  // the most damage the row serves; -1 any larger amount
    const char* verb;
    const char* fire;
    const char* cold;
};

// Limits must rise and the -1 row must stay last, since verb_row stops at the first row that fits.
// Damage 10 passes 8 and stops at 12, which gives "whacks" or, for fire, "sizzles".
constexpr DamVerb dam_verb_table[] = {
    {0, "misses", "misses", "misses"},
    {2, "scratches", "warms", "cools"},
    {5, "annoys", "singes", "annoys"},
    {8, "&ysmacks&n", "&ytoasts&n", "&bsmacks&n"},
    {12, "&ywhacks&n", "&ysizzles&n", "&bwhacks&n"},
    {15, "&ystings&n", "&yscalds&n", "&bnumbs&n"},
    {20, "&ybruises&n", "&ybroils&n", "&bbruises&n"},
    {25, "&yinjures&n", "&ygrills&n", "&binjures&n"},
    {30, "&rill-treats&n", "&rfries&n", "&crimes&n"},
    {36, "&rconcusses&n", "&rcooks&n", "&cchills&n"},
    {42, "&rhurts&n", "&rbakes&n", "&cstiffens&n"},
    {48, "&rwounds&n", "&rburns&n", "&chardens&n"},
    {55, "&rtorments&n", "&rtorrefies&n", "&ctorments&n"},
    {63, "&yDECIMATES&n", "&yIGNITES&n", "&bDECIMATES&n"},
    {72, "&yDEVASTATES&n", "&yINFLAMES&n", "&bDEVASTATES&n"},
    {81, "&rDISFIGURES&n", "&rIMMOLATES&n", "&cDISFIGURES&n"},
    {90, "&rDISEMBOWELS&n", "&rINCINERATES&n", "&cDISEMBOWELS&n"},
    {100, "&r-&yWASTES&r-&n", "&r-&ySEARS&r-&n", "&b-&cWASTES&b-&n"},
    {112, "&r--&yWASTES&r--&n", "&r--&ySEARS&r--&n", "&b--&cWASTES&b--&n"},
    {125, "&r---&yWASTES&r---&n", "&r---&ySEARS&r---&n", "&b---&cWASTES&b---&n"},
    {141, "&r)&yMAULS&r(&n", "&r)&yCHARS&r(&n", "&b)&cICES&b(&n"},
    {156, "&r))&yMAULS&r((&n", "&r))&yCHARS&r((&n", "&b))&cICES&b((&n"},
    {174, "&r)))&yMAULS&r(((&n", "&r)))&yCHARS&r(((&n", "&b)))&cICES&b(((&n"},
    {200, "&y*&rMAIMS&y*&n", "&y*&rSCORCHES&y*&n", "&c*&bSOLIDIFIES&c*&n"},
    {227, "&y**&rMAIMS&y**&n", "&y**&rSCORCHES&y**&n", "&c**&bSOLIDIFIES&c**&n"},
    {270, "&y***&rMAIMS&y***&n", "&y***&rSCORCHES&y***&n", "&c***&bSOLIDIFIES&c***&n"},
    {300, "&y*&r)&RBRUTALISES&r(&y*&n", "&y*&r)&KBLACKENS&r(&y*&n", "&c*&b)&BPETRIFIES&b(&c*&n"},
    {330, "&y*&r)&y*&r)&RBRUTALISES&r(&y*&r(&y*&n", "&y*&r)&y*&r)&KBLACKENS&r(&y*&r(&y*&n",
     "&c*&b)&c*&b)&BPETRIFIES&b(&c*&b(&c*&n"},
    {369, "&y*&r)&y*&r)&y*&r)&RBRUTALISES&r(&y*&r(&y*&r(&y*&n",
     "&y*&r)&y*&r)&y*&r)&KBLACKENS&r(&y*&r(&y*&r(&y*&n", "&c*&b)&c*&b)&c*&b)&BPETRIFIES&b(&c*&b(&c*&b(&c*&n"},
    {420, "&r=] &MRAVAGES&r [=&n", "&r=] &MCAUTERIZES&r [=&n", "&b=] &MRAVAGES&b [=&n"},
    {474, "&r=]=] &MRAVAGES&r [=[=&n", "&r=]=] &MCAUTERIZES&r [=[=&n", "&b=] &MRAVAGES&b [=&n"},
    {544, "&r=]=]=] &MRAVAGES&r [=[=[=&n", "&r=]=]=] &MCAUTERIZES&r [=[=[=&n", "&b=] &MRAVAGES&b [=&n"},
    {650, "&r<| &YCRIPPLES&r |>&n", "&r<| &YCOMBUSTS&r |>&n", "&b<| &CFREEZES&b |>&n"},
    {780, "&r<<| &YCRIPPLES&r |>>&n", "&r<<| &YCOMBUSTS&r |>>&n", "&b<<| &CFREEZES&b |>>&n"},
    {880, "&r<<<| &YCRIPPLES&r |>>>&n", "&r<<<| &YCOMBUSTS&r |>>>&n", "&b<<<| &CFREEZES&b |>>>&n"},
    {1000, "&m-=>&R&fMANGLES&n&m<=-&n", "&m-=>&R&fCARBONISES&n&m<=-&n", "&m-=>&B&fFROSTS&n&m<=-&n"},
    {1200, "&m--==>&R&fMANGLES&n&m<==--&n", "&m--==>&R&fCARBONISES&n&m<==--&n",
     "&m--==>&B&fFROSTS&n&m<==--&n"},
    {1660, "&m---===>&R&fMANGLES&n&m<==---&n", "&m---===>&R&fCARBONISES&n&m<==---&n",
     "&m---===>&B&fFROSTS&n&m<==---&n"},
    {2000, "&b-&c+&b>&c&4MASHES&n&b<&c+&b-&n", "&b-&c+&b>&k&4CREMATES&n&b<&c+&b-&n",
     "&b-&c+&b>&W&4CRYSTALISES&n&b<&c+&b-&n"},
    {2500, "&b-&c+&b>&c+&b>&c&4MASHES&n&b<&c+&b<&c+&b-&n", "&b-&c+&b>&c+&b>&k&4CREMATES&n&b<&c+&b<&c+&b-&n",
     "&b-&c+&b>&c+&b>&W&4CRYSTALISES&n&b<&c+&b<&c+&b-&n"},
    {3500, "&b-&c+&b>&c+&b>&c+&b>&c&4MASHES&n&b<&c+&b<&c+&b<&c+&b-&n",
     "&b-&c+&b>&c+&b>&c+&b>&k&4CREMATES&n&b<&c+&b<&c+&b<&c+&b-&n",
     "&b-&c+&b>&c+&b>&c+&b>&W&4CRYSTALISES&n&b<&c+&b<&c+&b<&c+&b-&n"},
    {5000, "&m. &Mpops&m .&n", "&m. &Mvaporizes&m .&n", "&m. &Wsnow caps&m .&n"},
    {7200, "&m.. &Mpops&m ..&n", "&m.. &Mvaporizes&m ..&n", "&m.. &Wsnow caps&m ..&n"},
    {9999, "&m... &Mpops&m ...&n", "&m... &Mvaporizes&m ...&n", "&m... &Wsnow caps&m ...&n"},
    {-1, "scathes", "guts", "snaps"},
};

// Zero and negative damage land on the first row, so a blow that did nothing reads as a miss.
const DamVerb& verb_row(int dam) {
    for (const DamVerb& row : dam_verb_table)
        if (row.limit < 0 || row.limit >= dam) return row;
    return dam_verb_table[std::size(dam_verb_table) - 1];
}

// The range test comes first because dt may also be -1 or a weapon blow, neither of which is a row
// of skill_table.
bool skill_has(int dt, SkillFlag flag) {
    return dt >= 0 && dt < MAX_SKILL && skill_table[dt].flags.has(flag);
}

// Passes over rows with an empty name; a type that no row carries falls back to a plain hit.
std::string weapon_word(int type) {
    for (const FlagEntry& row : weapon_table)
        if (*row.name && row.value == type) return row.name;
    return "hit";
}

// The noun of the blow; a damage type that names nothing counts as a plain hit.
std::string blow_noun(Char& ch, int& dt) {
    // Bare hands take their noun from the race. A race outside the table is logged and set to 0 on
    // the character itself, so the lookup below stays in range.
    if (dt == TYPE_HIT) {
        if (ch.race < 0 || ch.race >= race_count) {
            bug("Dam_message:  %d invalid race", ch.race);
            ch.race = 0;
        }
        return race_table[ch.race].attack_noun;
    }
    if (dt >= 0 && dt < MAX_SKILL) return std::string(skill_table[dt].noun_damage);
    // Skill numbers were handled above, so what is left below TYPE_HIT names nothing, -1 included.
    // dt is a reference, so the caller goes on with a plain hit.
    if (dt < TYPE_HIT) {
        bug("Dam_message: bad dt %d caused by %s.", dt, ch.name);
        dt = TYPE_HIT;
        return "hit";
    }
    // What remains is TYPE_HIT plus the weapon type: 705 looks up type 3.
    return weapon_word(dt - TYPE_HIT);
}

// The name as this viewer may know it. An unseen character is "someone", or "an immortal" when its
// trust is high enough; a seen one without a short description goes by its name.
std::string seen_name(const Char& viewer, const Char& ch) {
    if (!can_see(viewer, ch)) return get_trust(ch) >= immortal_trust ? "an immortal" : "someone";
    return ch.short_descr.empty() ? ch.name.str() : ch.short_descr.str();
}

// Capitalises the first visible letter. Lines may open with colour codes, a & and one more
// character, so these pairs are skipped: "&ythe" becomes "&yThe".
std::string raise_first(std::string line) {
    std::size_t i = 0;
    while (i + 1 < line.size() && line[i] == '&') i += 2;
    if (i < line.size()) line[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(line[i])));
    return line;
}

// A sex outside 0 to 2 is clamped, so the index stays within the three pronouns.
const char* him_her(const Char& ch) {
    static constexpr const char* pronouns[] = {"it", "him", "her"};
    return pronouns[std::clamp(static_cast<int>(ch.sex), 0, 2)];
}

// Whether a reader gets the line of a regular fight blow. The two flags switch lines off, one for
// the reader's own fights and one for those of others, and they are read from whatever
// controller() returns rather than from p.
bool wants_line(const Char& p, const Char& ch, const Char& victim) {
    if (!p.desc) return false;
    const Char* player = p.desc->controller();
    if (!player) return false;
    const bool fighter = &p == &ch || &p == &victim;
    return !player->act.has(fighter ? PLR_BATTLESELF : PLR_BATTLEOTHER);
}

// Severing needs an edge: cutting, clawing and biting weapons, not points or blunt ones.
bool severs(int dt) {
    // Below 703 lie the skills and the bare-handed blow 702, none of which cuts a part off.
    if (dt < 703) return false;
    for (int type : {WPN_STAB, WPN_BLAST, WPN_POUND, WPN_CRUSH, WPN_RIP, WPN_PIERCE, WPN_SUCTION})
        if (dt == TYPE_HIT + type) return false;
    return true;
}

}  // namespace

Obj* create_piece(int vnum, int level) {
    Object* proto = get_obj_index(vnum);
    if (!proto) {
        bug("Create_piece: no object prototype %d.", vnum);
        return nullptr;
    }
    return &create_object(proto, level);
}

// The text is not used as a format string, so further percent signs in it stay plain characters.
// "The head of %s" with the name "an orc" gives "The head of an orc".
std::string fill_name(std::string_view text, std::string_view name) {
    const std::size_t at = text.find("%s");
    if (at == std::string_view::npos) return std::string(text);
    std::string out(text.substr(0, at));
    out += name;
    out += text.substr(at + 2);
    return out;
}

std::string_view body_name(const Char& ch) { return ch.is_npc() ? ch.short_descr.view() : ch.name.view(); }

// Gives the ordinary wording whatever the kind of damage; fire and cold words are picked in
// dam_message.
std::string damage_verb(int damage) {
    const char* verb = verb_row(damage).verb;
    return verb ? verb : "";
}

// Mortals get an empty string, so the result can be added to a line without a further test.
std::string format_damage_number(const Char& viewer, int amount) {
    return get_trust(viewer) >= immortal_trust ? format(" &r<%d>&n", amount) : std::string();
}

// Two decimals are shown below 25 points and whole points from there on: 1234 gives 12.34, while
// 2500 and 2599 both give 25. Zero is still printed, as 0.00.
std::string format_xp_gain(int hundredths) {
    if (hundredths < 0) return {};
    if (hundredths < 2500) return format(" &g(&c%d.%2.2d&gxp)&n", hundredths / 100, hundredths % 100);
    return format(" &g(&c%d&gxp)&n", hundredths / 100);
}

// Words the blow for the awake readers and pays experience in the same pass, because a line shows
// what its reader gained. An attacker without a room ends this before anything is paid or counted.
void dam_message(Char& ch, Char& victim, int dam, int dt, int location) {
    (void)location;
    const DamVerb& row = verb_row(dam);
    if (!row.verb) return bug("Unreal bug, no damage message for %d dam.", dam);
    // Fire wins when a skill carries both flags. This reads dt before blow_noun may change it.
    const std::string verb = skill_has(dt, SKF_FIRE)  ? row.fire
                             : skill_has(dt, SKF_ICE) ? row.cold
                                                      : row.verb;
    // Damage above one and a half times the level earns an exclamation mark, with 25 as the lowest
    // bar: at level 10 the bar is 25, at level 40 it is 60.
    const char mark = dam > std::max(ch.level * 3LL / 2, 25LL) ? '!' : '.';
    const std::string noun = blow_noun(ch, dt);
    const bool self = &ch == &victim;
    Room* room = ch.in_room;
    if (!room) return;

    int n = 0;
    int sum = 0;
    if (!self) {
        for (Char& p : room->people)
            if (p.position > POS_SLEEPING && in_same_group(p, ch)) {
                ++n;
                sum += p.level;
            }
        // The shares below divide by sum, so a zero is logged and replaced by the attacker alone,
        // at level 1 or more.
        if (n == 0 || sum == 0) {
            bug("dam_message: members-%d levels-%d", n, sum);
            n = 1;
            sum = std::max(ch.level, 1);
        }
    }

    // A blow against the current opponent is the regular fight: its lines can be muted and it
    // counts towards the totals. A thrown weapon is left out of both.
    const bool at_opponent = ch.fighting == &victim && dt != gsn_throw_weapon;
    // The readers are gathered first because experience is paid in the middle of the second loop.
    // That loop then does not depend on the room's list and checks again that the reader is still
    // here.
    std::vector<Char*> readers;
    for (Char& p : room->people)
        if (p.position > POS_SLEEPING) readers.push_back(&p);
    for (Char* reader : readers) {
        Char& p = *reader;
        if (p.deleted || p.in_room != room) continue;
        // -1 stands for no share and makes format_xp_gain return empty text.
        int xp = -1;
        if (!self && !p.is_npc() && in_same_group(p, ch)) {
            // The share follows level, with a tenth more per counted member and a twelfth more for
            // the attacker. If xp_compute gives 500 and the members have levels 20 and 30, the
            // first gets 500 * 20 / 50 = 200, then 240 for two members, and 260 if it struck the
            // blow.
            long long gain = static_cast<long long>(xp_compute(p, victim, dam)) * p.level / sum;
            gain += gain * n / 10;
            if (&p == &ch) gain += gain / 12;
            xp = saturate(gain);
            if (xp > 0) {
                gain_exp(p, xp);
                p.attack_exp = add_sat(p.attack_exp, xp);
                note_attack_lines(p);
            }
        }
        // Muting comes after the payment, so a reader who hides battle lines still earns the
        // experience.
        if (at_opponent ? !wants_line(p, ch, victim) : false) continue;
        const std::string number = format_damage_number(p, dam);
        std::string line;
        if (&p == &ch) {
            line = self ? format("Your %s %s you%c%s\n\r", noun, verb, mark, number)
                        : format("Your %s %s %s&n%c%s%s\n\r", noun, verb, seen_name(p, victim), mark,
                                 format_xp_gain(xp), number);
        } else if (&p == &victim) {
            line = format("%s&n's %s %s you%c%s\n\r", seen_name(p, ch), noun, verb, mark, number);
        } else if (self) {
            line = format("%s&n's %s %s %s%c%s%s\n\r", seen_name(p, ch), noun, verb, him_her(ch), mark,
                          format_xp_gain(xp), number);
        } else {
            line = format("%s&n's %s %s %s&n%c%s%s\n\r", seen_name(p, ch), noun, verb, seen_name(p, victim),
                          mark, format_xp_gain(xp), number);
        }
        send_to_char(raise_first(std::move(line)), p);
    }

    if (!at_opponent) return;
    // A miss lifts a negative count to 0 and leaves the damage alone; a hit adds one and its
    // damage, and add_sat keeps both from overflowing.
    if (dam <= 0) {
        ch.attack_count = std::max(ch.attack_count, 0);
    } else {
        ch.attack_count = add_sat(ch.attack_count, 1);
        ch.attack_damage = add_sat(ch.attack_damage, dam);
    }
    note_attack_lines(ch);
}

void show_condition(Char& ch) {
    if (!ch.fighting) return;
    Char& opponent = *ch.fighting;
    // Opponents in different rooms end the fight on both sides instead of getting a line.
    if (opponent.in_room != ch.in_room) {
        stop_fighting(opponent, false);
        stop_fighting(ch, false);
        return;
    }
    // The product is widened so that large hit points cannot overflow, and a maximum of 0 is read
    // as 1. With 30 of 120 hit points p is 25, which falls in the row below 38; negative hit
    // points land in the first row.
    const int p = static_cast<int>(static_cast<long long>(opponent.hp) * 100 / std::max(opponent.maxhp, 1));
    const char* line = p < 12   ? "&b$N is really buggered, $E looks ready to drop.&n"
                       : p < 25 ? "&b$N is wounded badly, $E looks gone for all money.&n"
                       : p < 38 ? "&b$N is bleeding freely from many cuts.&n"
                       : p < 51 ? "&b$N sways in the breeze, looking dazed.&n"
                       : p < 64 ? "&b$N is bruised and sore looking.&n"
                       : p < 77 ? "&b$N has a few minor scratches and abrasions.&n"
                       : p < 90 ? "&b$N is slightly hurt, but would still pass physical.&n"
                                : "&b$N has no obvious health problems.&n";
    act(line, ch, {}, &opponent, TO_CHAR);
}

// Gives a strong blow a slim chance to open a wound or cut off a part, followed by extra damage.
// Blows that do not exceed the victim's level, victims below level 10 and five-bit rolls other
// than 0 end at once.
void wound_check(Char& ch, Char& victim, int dam, int location, int dt) {
    if (dam <= victim.level || victim.level < 10 || number_bits(5) != 0) return;
    // The chance favours a strong attacker and a frail victim: constitution 18 against strength 20
    // without a weapon gives 50 - 18 - 10 + 0 = 22.
    long long chance = 50LL - get_curr_con(victim);
    Obj* weapon = location ? get_eq_char(ch, location) : nullptr;
    if (!weapon) {
        chance -= 10;
    } else {
        if (weapon->item_type != ITEM_WEAPON) return;
        if (weapon->extra_flags.has(EXTRA_SHARP)) chance += 5;
        // The size of the blow counts just with a weapon. Against 500 hit points, damage from 101
        // adds 12 and damage from 51 adds 5.
        if (dam > victim.maxhp / 5)
            chance += 12;
        else if (dam > victim.maxhp / 10)
            chance += 5;
    }
    chance += get_curr_str(ch) - 20LL;

    const int roll = number_percent();
    const BodyPart* row = nullptr;
    // A row needs a percent that reaches the roll and a victim who still has some of its parts;
    // otherwise the search moves on. Roll 75 means the tail, and for a victim without one the
    // horns or whatever fits next.
    for (const BodyPart& r : body_part_table) {
        if (r.percent == 0) break;
        if (r.percent >= roll && (victim.parts.bits() & static_cast<unsigned>(r.parts))) {
            row = &r;
            break;
        }
    }
    // Read before the wound below sets the same bits, or a new wound would look like an old one.
    const bool wounded_before = row && (victim.damaged.bits() & static_cast<unsigned>(row->parts));
    if (wounded_before) chance += 20;
    // The cap of 25 comes after the bonus for an old wound, so edge is at most 25. A chance of 25
    // wounds on seven-bit rolls of 0 to 24 and can sever on 0 to 9.
    int edge = saturate(std::min(chance, 25LL) - number_bits(7));

    long long amount = dam;
    if (edge >= 16 && row && severs(dt)) {
        sever_part(ch, victim, *row);
    } else if (edge > 0) {
        act("You get a fluke shot on $N and blood spurts from a fresh wound.", ch, {}, &victim, TO_CHAR);
        act("$n gets a fluke shot on you, opening a new wound.", ch, {}, &victim, TO_VICT);
        act("$n strikes $N, making an ugly wound appear.", ch, {}, &victim, TO_NOTVICT);
        // Without a row the victim bleeds but no limb is marked. A second wound on the same limb
        // raises the amount by half, from 60 to 90.
        if (row) {
            if (wounded_before) amount += amount / 2;
            victim.damaged =
                Flags<LimbFlag>::from_bits(victim.damaged.bits() | static_cast<unsigned>(row->parts));
        }
        victim.affected_by.set(AFF_BLEEDING);
    }
    // A severed head has already set POS_DEAD, so the dead victim takes no further blow.
    if (edge <= 0 || victim.deleted || victim.position == POS_DEAD) return;
    victim.affected_by.set(AFF_BLEEDING);
    edge = std::max(edge, 10);
    // The extra blow lies between edge/75 and edge/30 of the amount. Damage 60 gives 8 to 20 at
    // edge 10 and 20 to 50 at edge 25.
    damage(ch, victim, number_range(saturate(amount * edge / 75), saturate(amount * edge / 30)),
           gsn_lucky_blow, location);
}

// Leaves the piece in the room, drops the gear worn on the part and clears its limb bits. A lost
// head also kills, by setting hit points and position directly, so the caller must look at the
// position afterwards.
void sever_part(Char& ch, Char& victim, const BodyPart& row) {
    const auto bits = static_cast<unsigned>(row.parts);
    // A row can cover more than the victim still has, such as an arm whose hand is already gone.
    // The piece and the dropped gear go by what was really there, so this is read before the bits
    // are cleared.
    const auto had = static_cast<unsigned>(victim.parts.bits()) & bits;
    // Without a prototype no piece is left behind, but the messages, the dropped gear and the lost
    // limb follow all the same.
    if (Obj* piece = create_piece(row.vnum, victim.level)) {
        piece->short_descr = fill_name(piece->short_descr.view(), body_name(victim));
        piece->value[0] = static_cast<int>(had);
        if (ch.affected_by.has(AFF_POISON)) piece->extra_flags.set(EXTRA_POISONED);
        if (victim.affected_by.has(AFF_POISON)) piece->value[3] = 1;
        piece->cost /= 20;
        obj_to_room(*piece, victim.in_room);
    }
    // The victim is the acting character here, so TO_CHAR reaches the victim and $n in the room's
    // line names it.
    act(row.to_victim, victim, {}, &ch, TO_CHAR);
    act(row.to_room, victim, {}, &ch, TO_ROOM);
    for (Obj& obj : victim.carrying) {
        // Gear falls when its slot needs at least one of the limbs just lost.
        if (!obj.worn() || !(static_cast<unsigned>(wear_info(obj.wear_loc).limbs_needed.bits()) & had))
            continue;
        act("&m$p&m drops to the ground.&n", victim, &obj, {}, TO_ALL);
        unequip_char(victim, obj);
        obj_from_char(obj);
        obj_to_room(obj, victim.in_room);
    }
    victim.parts =
        Flags<LimbFlag>::from_bits(victim.parts.bits() & ~static_cast<decltype(victim.parts.bits())>(bits));
    if ((bits & (1U << LIMB_HEAD)) && victim.position != POS_DEAD) {
        act("$n die$%.", victim, {}, {}, TO_ALL);
        victim.hp = -10;
        victim.position = POS_DEAD;
    }
}

// Wears down at most one worn object by a point. Dexterity helps twice: at 20 the first ten-bit
// roll must be 45 or less, and then the worn objects are tried in turn, needing 20 or less. The
// first to meet that is damaged and ends the search.
void damage_armor(Char& ch, Char& victim) {
    const int dex = get_curr_dex(victim);
    if (number_bits(10) > 65LL - dex) return;
    for (Obj& obj : victim.carrying) {
        if (!obj.worn()) continue;
        if (number_bits(10) <= 40LL - dex) return damage_obj(&ch, obj, 1);
    }
}
