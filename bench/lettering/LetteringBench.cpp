// Lettering: the outline union of a letter of many satin columns, a text's stitches made from
// scratch, and the preparation of a text's letters in a long sewing order.
#include "editor/model/lettering/EmbNText.h"
#include "editor/model/lettering/tests/TextSupport.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <utility>

using namespace lettertest;

namespace {

// A letter of n satin columns: a fan of stems that overlap their neighbours, the union one
// outline with holes between them.
COneLetter ShapeOfColumns(int n) {
    std::vector<CSewFigSeg> columns;
    for (int i = 0; i < n; ++i) {
        const int x = 300 + i * 30;
        columns.push_back(Stem(x, x + 40, 320 + (i % 3) * 20, 580 - (i % 4) * 20));
        if (i % 5 == 0)
            columns.push_back(Bar(x, x + 150, 430, 470));
    }
    columns.resize(size_t(n), columns.front());
    return Shape(300, 300 + n * 30 + 40, columns);
}

CLetterList Word(int letters) {
    const COneLetter shapes[] = {ShapeH(), ShapeI(), ShapeO()};
    const WORD codes[] = {'H', 'i', 'O'};
    CLetterList list;
    for (int i = 0; i < letters; ++i) {
        list.push_back(FontLetter(1, codes[i % 3], 200, shapes[i % 3]));
        list.back()->m_RegionUndersew = 1;
    }
    return list;
}

std::unique_ptr<CEmbNText> WordText(Design& design, int letters) {
    // One line of at most 20 letters, then the next.
    CLineStarts starts;
    for (int i = 0; i < letters; i += 20)
        starts.push_back(WORD(i));
    auto text = std::make_unique<CEmbNText>(design.services, Word(letters), starts, 1000, 1000, 10, 100, 0, FALSE,
                                            0, 0, FALSE, FALSE, 1, 1);
    text->RecalcLayout();
    design.fake.m_SewOrder.RemoveAll();
    text->AppendSewOrderElements(design.fake.m_SewOrder);
    return text;
}

void BM_OutlineUnionOf30Columns(benchmark::State& state) {
    const COneLetter shape = ShapeOfColumns(30);
    auto letter = FontLetter(1, 'W', 200, shape);
    for (auto _ : state) {
        letter->BuildFigureOutlines();
        benchmark::DoNotOptimize(letter->m_FigOutlines.size());
    }
    state.counters["contours"] = double(letter->m_FigOutlines.size());
}
BENCHMARK(BM_OutlineUnionOf30Columns)->Unit(benchmark::kMillisecond);

// From scratch: the letters' stitches, column sets and connections all made again.
void BM_TextGetSew(benchmark::State& state) {
    Design design;
    auto text = WordText(design, int(state.range(0)));
    long stitches = 0;
    for (auto _ : state) {
        text->InvalidateStitches();
        stitches = text->GetSew()->GetStitchCount();
        benchmark::DoNotOptimize(stitches);
    }
    state.counters["stitches"] = double(stitches);
}
BENCHMARK(BM_TextGetSew)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

// 200 letters among 2,000 elements of the sewing order; the connectability test walks it.
void BM_PrepareLettersInALongOrder(benchmark::State& state) {
    Design design;
    auto text = WordText(design, 200);
    CEmbNText other(design.services, {}, {}, 0, 0, 0, 100, 0, FALSE, 0, 0, FALSE, FALSE, 1, 1);
    CSewOrderList order;
    for (int i = 0; i < 2000 - 400; ++i)
        order.AddTail(CSewOrderElement(&other, i));
    // The text's region parts in one run, its line parts after the other objects.
    const CSewOrderList* own = text->GetSewOrderList();
    for (POSITION pos = own->GetHeadPosition(); pos;) {
        const CSewOrderElement& e = own->GetNext(pos);
        if (e.m_nPart % 2 == 0)
            order.AddTail(e);
    }
    for (POSITION pos = own->GetHeadPosition(); pos;) {
        const CSewOrderElement& e = own->GetNext(pos);
        if (e.m_nPart % 2 == 1)
            order.AddTail(e);
    }
    design.fake.m_SewOrder.RemoveAll();
    for (POSITION pos = order.GetHeadPosition(); pos;)
        design.fake.m_SewOrder.AddTail(order.GetNext(pos));
    for (auto _ : state) {
        text->InvalidateStitches();
        text->PrepareLetters();
    }
    state.counters["order"] = double(design.fake.m_SewOrder.GetCount());
}
BENCHMARK(BM_PrepareLettersInALongOrder)->Unit(benchmark::kMillisecond);

} // namespace
