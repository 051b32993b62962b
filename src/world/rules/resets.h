// Areas filling themselves again: exits linked at boot, the economy that pays
// the mobiles' gold, and the reset commands of each room.
#pragma once

// Boot: link every exit to its room; a room without exits is closed to mobiles.
void fix_exits();
void init_area_economy();
// Boot: reset every area once and schedule its next reset.
void boot_area_resets();
