// A small colour database for the colour rules: two system charts and one user chart whose
// threads share some ids, as copies into a user chart keep them.
//   chart 0 "EMBROIDERY" (system): 200 red "001", 201 blue "002", 202 green "003"
//   chart 1 "WRENFIELD" (system):  210 yellow "1001", 211 grey "1002"
//   chart 2 "Mine" (user):         300 violet "7", 201 blue "002" (copied), 301 "8" "Moss" of "Home"
#pragma once

#include "charts/ColData.h"

#include <gtest/gtest.h>

void FillColorRulesDatabase(CColData& db);

// The string table of the tests: "s<id>", and an empty 1444 while emptyFleshNames is set.
class ColorRulesStrings : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
public:
    static bool emptyFleshNames;
};
