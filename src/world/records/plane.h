// A plane: a layer of the world with its own clock, calendar and weather.
#pragma once

#include "base/list.h"
#include "base/shared_string.h"
#include "world/records/event.h"

struct Plane {
    ListLink<Plane> link;  // plane_list, newest first
    SharedString name;
    int minimum = 0;  // lowest level allowed
    int mmhg = 0;
    int change = 0;
    int sky = 0;
    int sunlight = 0;
    int wind_dir = 0;
    int wind_speed = 0;
    int temperature = 0;
    int hour = 0;
    int day = 0;
    int month = 0;
    int year = 0;
    EventList events;
};

// A new plane has a random clock and weather and is at the head of plane_list.
[[nodiscard]] Plane* new_plane();
void free_plane(Plane* plane);
