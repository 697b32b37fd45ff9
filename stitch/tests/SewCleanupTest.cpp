#include "SewTables.h"

namespace {

using CleanUp = void (CSew::*)();

struct Case {
    const char* name;
    CleanUp step;
    std::vector<SegDef> before, after;
};

CSew FromDefs(const std::vector<SegDef>& defs) {
    CSew sew;
    for (const SegDef& s : defs)
        sew.InsertAt(sew.GetSize(), Make(s));
    return sew;
}

void Check(const Case& c) {
    CSew sew = FromDefs(c.before);
    const CSew copy(sew);
    (sew.*c.step)();
    EXPECT_EQ(Dump(sew), c.after) << c.name;
    EXPECT_EQ(Dump(copy), c.before) << c.name << ": a copy changed";
}

const SegDef zero2{S, 2, {{4, 4}, {4, 4}}};

} // namespace

TEST(SewCleanup, ImportSequences) {
    const Case cases[] = {
        {"trailing feeds go", &CSew::AddSpecTransaction,
         {{S, 3, {{0, 0}, {1, 0}}}, {F, 3, {{1, 0}, {2, 0}}}, {F, 3, {{2, 0}, {3, 0}}}, {F, 3, {{3, 0}, {4, 0}}}},
         {{S, 3, {{0, 0}, {1, 0}}}}},
        {"only feeds", &CSew::AddSpecTransaction, {{F, 3, {{1, 0}, {2, 0}}}, {F, 3, {{2, 0}, {3, 0}}}}, {}},
        {"feeds take the colour that follows", &CSew::AddSpecTransaction,
         {{S, 5, {{0, 0}, {1, 0}}}, {F, 5, {{1, 0}, {9, 0}}}, {F, 5, {{9, 0}, {9, 9}}}, {S, 9, {{9, 9}, {5, 5}}}},
         {{S, 5, {{0, 0}, {1, 0}}}, {F, 9, {{1, 0}, {9, 0}}}, {F, 9, {{9, 0}, {9, 9}}}, {S, 9, {{9, 9}, {5, 5}}}}},
        {"a feed at the very start takes the colour that follows", &CSew::AddSpecTransaction,
         {{F, 2, {{0, 0}, {1, 0}}}, {S, 5, {{1, 0}, {2, 0}}}},
         {{F, 5, {{0, 0}, {1, 0}}}, {S, 5, {{1, 0}, {2, 0}}}}},
        {"leading feeds go, inner ones stay", &CSew::AddPhcSpecTransaction,
         {{F, 1, {{0, 0}, {1, 0}}}, {F, 1, {{1, 0}, {2, 0}}}, {S, 1, {{2, 0}, {3, 0}}}, {F, 1, {{3, 0}, {9, 0}}},
          {S, 1, {{9, 0}, {9, 1}}}},
         {{S, 1, {{2, 0}, {3, 0}}}, {F, 1, {{3, 0}, {9, 0}}}, {S, 1, {{9, 0}, {9, 1}}}}},
        {"first stitch after a colour change becomes a feed", &CSew::AddTFDSpecTransaction4,
         {{S, 2, {{0, 0}, {1, 0}}}, {S, 7, {{3, 0}, {5, 0}, {6, 0}}}, {S, 7, {{6, 0}, {8, 0}}}},
         {{S, 2, {{0, 0}, {1, 0}}}, {F, 7, {{3, 0}, {5, 0}}}, {S, 7, {{5, 0}, {5, 0}, {6, 0}}}, {S, 7, {{6, 0}, {8, 0}}}}},
        {"first stitch after a feed becomes a feed", &CSew::AddTFDSpecTransaction,
         {{S, 1, {{-9, 0}, {-1, 0}}}, {F, 1, {{-1, 0}, {0, 0}}}, {S, 1, {{0, 0}, {5, 0}, {9, 0}}}},
         {{S, 1, {{-9, 0}, {-1, 0}}}, {F, 1, {{-1, 0}, {0, 0}}}, {F, 1, {{0, 0}, {5, 0}}},
          {S, 1, {{5, 0}, {5, 0}, {9, 0}}}}},
        {"a stitch after a feed that starts in place stays", &CSew::AddTFDSpecTransaction,
         {{S, 1, {{-9, 0}, {0, 0}}}, {F, 1, {{0, 0}, {0, 0}}}, {S, 1, {{0, 0}, {0, 0}, {9, 0}}}},
         {{S, 1, {{-9, 0}, {0, 0}}}, {F, 1, {{0, 0}, {0, 0}}}, {S, 1, {{0, 0}, {0, 0}, {9, 0}}}}},
        {"a feed and a colour change split once", &CSew::AddTFDSpecTransaction,
         {{S, 2, {{0, 0}, {1, 0}}}, {F, 7, {{1, 0}, {3, 0}}}, {S, 7, {{3, 0}, {5, 0}}}},
         {{S, 2, {{0, 0}, {1, 0}}}, {F, 7, {{1, 0}, {3, 0}}}, {F, 7, {{3, 0}, {5, 0}}}, {S, 7, {{5, 0}, {5, 0}}}}},
        {"a zero stitch after a feed takes the next colour", &CSew::AddTFDSpecTransaction,
         {{S, 2, {{0, 0}, {4, 0}}}, {F, 2, {{4, 0}, {4, 4}}}, zero2, {S, 7, {{4, 4}, {4, 4}, {9, 9}}}},
         {{S, 2, {{0, 0}, {4, 0}}}, {F, 7, {{4, 0}, {4, 4}}}, {S, 7, {{4, 4}, {4, 4}}}, {S, 7, {{4, 4}, {4, 4}, {9, 9}}}}},
        {"a zero stitch after stitches keeps its colour", &CSew::AddTFDSpecTransaction,
         {{S, 2, {{0, 0}, {4, 4}}}, zero2, {S, 7, {{4, 4}, {4, 4}, {9, 9}}}},
         {{S, 2, {{0, 0}, {4, 4}}}, zero2, {S, 7, {{4, 4}, {4, 4}, {9, 9}}}}},
        {"a two-point feed is folded into what follows", &CSew::AddHusSpecTransaction,
         {{S, 1, {{0, 0}, {5, 0}}}, {F, 1, {{5, 0}, {20, 0}}}, {S, 1, {{21, 0}, {30, 0}}}},
         {{S, 1, {{0, 0}, {5, 0}}}, {S, 1, {{5, 0}, {30, 0}}}}},
        {"a three-point feed stays", &CSew::AddHusSpecTransaction,
         {{S, 1, {{0, 0}, {5, 0}}}, {F, 1, {{5, 0}, {9, 0}, {20, 0}}}, {S, 1, {{20, 0}, {30, 0}}}},
         {{S, 1, {{0, 0}, {5, 0}}}, {F, 1, {{5, 0}, {9, 0}, {20, 0}}}, {F, 1, {{20, 0}, {30, 0}}},
          {S, 1, {{30, 0}, {30, 0}}}}},
        {"a feed at the start or after a feed is not folded", &CSew::AddHusSpecTransaction,
         {{F, 1, {{0, 0}, {5, 0}}}, {F, 1, {{5, 0}, {6, 0}}}, {S, 1, {{6, 0}, {6, 0}, {9, 0}}}, {F, 1, {{9, 0}, {9, 5}}}},
         {{F, 1, {{0, 0}, {5, 0}}}, {F, 1, {{5, 0}, {6, 0}}}, {S, 1, {{6, 0}, {6, 0}, {9, 0}}}}},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(SewCleanup, CutworkRunsAreGroupedByNeedle) {
    const Case cases[] = {
        {"98 96 99 96 become 96 96 98 99 with feeds where they do not meet", &CSew::SortCutworkSewSeg,
         {{S, 5, {{-5, 0}, {10, 0}}},
          {S, 98, {{0, 0}, {10, 0}}},
          {S, 96, {{10, 0}, {20, 0}}},
          {S, 99, {{20, 0}, {30, 0}}},
          {S, 96, {{30, 0}, {40, 0}}},
          {S, 5, {{30, 0}, {35, 0}}}},
         {{S, 5, {{-5, 0}, {10, 0}}},
          {S, 96, {{10, 0}, {20, 0}}},
          {F, 96, {{20, 0}, {30, 0}}},
          {S, 96, {{30, 0}, {40, 0}}},
          {F, 98, {{40, 0}, {0, 0}}},
          {S, 98, {{0, 0}, {10, 0}}},
          {F, 99, {{10, 0}, {20, 0}}},
          {S, 99, {{20, 0}, {30, 0}}},
          {S, 5, {{30, 0}, {35, 0}}}}},
        {"feeds of the run are moved to meet their neighbours", &CSew::SortCutworkSewSeg,
         {{S, 5, {{-5, 0}, {0, 0}}}, {F, 97, {{0, 0}, {50, 0}}}, {S, 97, {{50, 0}, {60, 0}}}, {S, 96, {{60, 0}, {70, 0}}}},
         {{S, 5, {{-5, 0}, {0, 0}}},
          {F, 96, {{0, 0}, {60, 0}}},
          {S, 96, {{60, 0}, {70, 0}}},
          {F, 97, {{70, 0}, {50, 0}}},
          {S, 97, {{50, 0}, {60, 0}}}}},
        {"two runs, each on its own", &CSew::SortCutworkSewSeg,
         {{S, 97, {{0, 0}, {1, 0}}}, {S, 96, {{1, 0}, {2, 0}}}, {S, 1, {{2, 0}, {3, 0}}}, {S, 99, {{3, 0}, {4, 0}}},
          {S, 98, {{4, 0}, {5, 0}}}},
         {{S, 96, {{1, 0}, {2, 0}}}, {F, 97, {{2, 0}, {0, 0}}}, {S, 97, {{0, 0}, {1, 0}}}, {F, 1, {{1, 0}, {2, 0}}},
          {S, 1, {{2, 0}, {3, 0}}}, {F, 98, {{3, 0}, {4, 0}}}, {S, 98, {{4, 0}, {5, 0}}}, {F, 99, {{5, 0}, {3, 0}}},
          {S, 99, {{3, 0}, {4, 0}}}}},
    };
    for (const Case& c : cases)
        Check(c);
}
