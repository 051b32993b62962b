// Clans, religious orders and guilds: one record for the three kinds.
#pragma once

#include "base/list.h"
#include "base/shared_string.h"
#include "world/records/religion.h"
#include "world/tables/flags.h"
#include "world/vnums.h"

struct Clan {
    ListLink<Clan> link;  // the clan list, in file order
    SharedString name = "new clan";
    SharedString display;
    SharedString motto;
    SharedString description;
    SharedString rules;
    SharedString overlord;
    SharedString chiefs;
    SharedString enemies;
    ClanType type = CLANTYPE_CLAN;
    int heroes = 0;
    int members = 0;
    int kills = 0;
    int deaths = 0;
    int recall = vnum::temple;
    Religion* religion = nullptr;  // orders: the religion served
    int class_index = 0;           // guilds: the class
    RelSkillList relskill;
    int karma = 10;  // orders
};

// A new clan is appended to the clan list; freeing one unlinks it.
[[nodiscard]] Clan* new_clan();
void free_clan_data(Clan* clan);
