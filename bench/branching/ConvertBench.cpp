// Routing the satin columns of lettering: a letter is converted every time its stitches are
// needed, so Convert of a big letter and of a whole word must stay well below what a user notices.
#include "branching/FKColumnSet.h"

#include "Letters.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

CFKSew Shifted(CFKSew sew, float dx) {
    for (CFKSewSeg* s : sew)
        for (CFKFPoint& p : s->m_Points)
            p.x += dx;
    return sew;
}

// Twenty letters of the test alphabet side by side, with their connection points decided.
std::vector<std::unique_ptr<CFKColumnSet>> Word(FKConnectType type) {
    CFKSew (*alphabet[])() = {letters::LetterI, letters::LetterT,    letters::LetterO,
                              letters::LetterX, letters::LetterLoop, letters::LetterSmallT};
    std::vector<std::unique_ptr<CFKColumnSet>> word;
    for (int i = 0; i < 20; ++i) {
        auto set = std::make_unique<CFKColumnSet>();
        set->SetScale(3.0);
        set->SetConnectType(type);
        set->InputSew(Shifted(alphabet[i % 6](), float(i * 260)));
        word.push_back(std::move(set));
    }
    for (size_t i = 0; i + 1 < word.size(); ++i)
        word[i]->DecideConnectPoint(*word[i + 1]);
    return word;
}

void BM_ConvertLetterOf40Columns(benchmark::State& state) {
    CFKColumnSet set;
    set.SetScale(3.0);
    set.SetConnectType(FKConnectType(state.range(0)));
    set.InputSew(letters::LetterScript());
    set.SetUnderlayKind(FKUnderlayKind(state.range(1)));
    for (auto _ : state) {
        CFKSew out;
        set.Convert(&out);
        benchmark::DoNotOptimize(out.GetSize());
    }
}

void BM_ConvertWordOf20Letters(benchmark::State& state) {
    auto word = Word(FKConnectType(state.range(0)));
    for (auto& set : word)
        set->SetUnderlayKind(FKUnderlayKind(state.range(1)));
    for (auto _ : state) {
        for (auto& set : word) {
            CFKSew out;
            set->Convert(&out);
            benchmark::DoNotOptimize(out.GetSize());
        }
    }
}

// What the lettering does once per text change: read every letter, decide the connections,
// convert.
void BM_ReadConnectAndConvertWord(benchmark::State& state) {
    for (auto _ : state) {
        auto word = Word(FKCONNECT_CLOSEST);
        for (auto& set : word) {
            set->SetUnderlayKind(FKUNDER_CONTOUR | FKUNDER_INSET);
            CFKSew out;
            set->Convert(&out);
            benchmark::DoNotOptimize(out.GetSize());
        }
    }
}

void Arguments(benchmark::internal::Benchmark* b) {
    for (int type : {FKCONNECT_CLOSEST, FKCONNECT_DEFAULT})
        for (int underlay : {0, int(FKUNDER_CONTOUR | FKUNDER_INSET)})
            b->Args({type, underlay});
    b->ArgNames({"connect", "underlay"})->Unit(benchmark::kMicrosecond);
}

} // namespace

BENCHMARK(BM_ConvertLetterOf40Columns)->Apply(Arguments);
BENCHMARK(BM_ConvertWordOf20Letters)->Apply(Arguments);
BENCHMARK(BM_ReadConnectAndConvertWord)->Unit(benchmark::kMicrosecond);
