// A builder standing in a small area of his own, with the editors of texts
// granted.
#pragma once

#include <string>
#include <string_view>

#include "building/editors/builder_fixture.h"
#include "world/records/descriptor.h"

class EditorTest : public Building {
  protected:
    EditorTest()
        : area(make_area(1, "Test Vale", 100, 199)),
          hall(room_in(area, 100, "A quiet hall")),
          ida(builder()) {}

    // An area whose only named builder is Ida.
    Area& make_area(int number, std::string_view name, int lower, int upper) {
        Area& made = Building::area(name, lower, upper);
        made.vnum = number;
        made.file_name = std::string(name.substr(0, 4)) + ".are";
        made.builders = "Ida";
        made.security = 9;
        return made;
    }

    Player& builder() {
        Player& p = Building::builder("Ida", hall, 0);
        p.ch.pcdata->immskill = "sedit hedit poseset pledit scriptsave oedit medit";
        return p;
    }

    [[nodiscard]] std::string state() const { return ida.descriptor().connected->name; }

    Area& area;
    Room& hall;
    Player& ida;
};
