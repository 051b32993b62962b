// Faults the fuzz targets found, each kept as the smallest input that showed it.
#include <gmock/gmock.h>

#include "support/game_test.h"
#include "world/records/mobile.h"
#include "world/records/world.h"
#include "world/storage/record_schema.h"

namespace {

class FuzzFindings : public GameTest {};

TEST_F(FuzzFindings, AProgramOfNoKnownTypeLoadsAndTriggersNothing) {
    Reader in("area/odd.are", R"(Area { Name "Odd"; };
Mobile { Vnum 7001; Name "newt"; Short "a newt"; Long "A newt."; MudProg { Type 4294967295; Comlist "say hi"; };
  MudProg { Args "x"; Comlist "say ho"; }; MudProg { Type 63; Comlist "say hum"; }; };
eof
)");
    ASSERT_TRUE(load_file_stream(in, stored_types()));
    const Mobile* newt = get_mob_index(7001);
    ASSERT_NE(newt, nullptr);
    EXPECT_EQ(newt->progtypes.bits(), 0u);
}

}  // namespace
