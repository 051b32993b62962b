// Saving everybody and everything before the server stops.
#pragma once

// Closes the connections still logging in, lets every player quit (or save,
// when fighting), saves every player still in the world (the link-dead, and
// those whom quitting refused), and then the system files.
void save_all_and_quit();
