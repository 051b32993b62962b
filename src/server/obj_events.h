// The callbacks of the events that objects hold: plants, explosives, decay,
// the imp that tidies the floors, and objects falling; and the explosions.
#pragma once

struct Event;
struct Obj;

void ecb_plant_grow(Event& event);
void ecb_plant_die(Event& event);
void ecb_explode(Event& event);
void ecb_obj_decay(Event& event);
void ecb_imp_grab(Event& event);
void ecb_obj_fall(Event& event);

// An explosive goes off where it is, setting off the explosives around it.
void obj_explode(Obj& obj);
// One explosive set off by another (or by itself, as `cause`).
void chain_explode(Obj& obj, Obj& cause);
