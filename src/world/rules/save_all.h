// Saving everybody and everything before the server stops.
#pragma once

// Nothing may be lost when the process stops or restarts: the lot on auction
// goes home, and open trades give back what was offered.
void settle_goods();

// Settles the goods, closes the connections still logging in, lets every player quit (or save,
// when fighting), saves every player still in the world (the link-dead, and
// those whom quitting refused), and then the system files.
void save_all_and_quit();
