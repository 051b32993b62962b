// The hourly step of every plane's clock and weather, and what the people
// outdoors are told of it.
#pragma once

struct Plane;

// Advances every plane by one hour; run at each tick.
void weather_update();
// One plane's hour; the messages go to the people outdoors on it.
void advance_plane(Plane& plane);
