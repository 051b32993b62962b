// Magic items: spells cast from staves, wands, scrolls and potions, and the
// brewing and scribing that store spells into potions and scrolls.
#pragma once

#include <string_view>

struct Char;
struct Obj;

// Stores a spell into a held potion or scroll, priced at three times its
// casting cost; the item may not survive it. Once the spell is stored, a
// `level` above 0 becomes the item's level and its spell level one less.
void imbue_spell(int sn, int level, Char& ch, Obj& obj);

void do_brandish(Char& ch, std::string_view argument);
void do_zap(Char& ch, std::string_view argument);
void do_recite(Char& ch, std::string_view argument);
void do_quaff(Char& ch, std::string_view argument);
void do_brew(Char& ch, std::string_view argument);
void do_scribe(Char& ch, std::string_view argument);
