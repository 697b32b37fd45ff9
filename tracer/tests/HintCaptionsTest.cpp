// The hint area of the tracing program's sewing-attribute pane: every hint of its table paints a
// caption from the program's own texts, in each of the forms a composite caption takes.
#include "tracer/sessions/ForgeSession.h"

#include "editor/ui/attributes/hints/HintFigure.h"
#include "editor/ui/attributes/hints/HintTable.h"

#include "platform/ui/resources/Resources.h"

#include <gtest/gtest.h>

namespace {

TEST(TracingHintCaptions, EveryHintOfTheTableHasItsCaption) {
    CForgeSession session("TracingHintCaptions");
    session.SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    ASSERT_TRUE(session.Start());
    const HintStringLoader load = [](UINT id) { return std::string(AfxLoadString(id).GetString()); };
    CSewAttrValues values;
    CSewAttrDefined defined;
    for (const HintRow& row : TracingHintRows()) {
        // Each part of a composite caption is a text of its own.
        for (UINT id : {row.first, row.second, row.third})
            if (id != 0)
                EXPECT_FALSE(load(id).empty()) << "hint " << row.id << ": string " << id << " is empty";
        // The caption painted, with the values of a mixed selection and of a single one.
        for (int flag : {0, 1}) {
            defined.SetAll(flag);
            HintInputs in;
            in.values = &values;
            in.defined = &defined;
            in.hintId = row.id;
            const HintFigure figure = BuildHintFigure(in, TracingHintRows(), load, true);
            // The caption is drawn last, at the corner (an illustration may have texts of its own).
            const auto texts = figure.Of(HintOp::Text);
            ASSERT_FALSE(texts.empty()) << row.id;
            EXPECT_TRUE(texts.back()->x == 3 && texts.back()->y == 3) << row.id;
            EXPECT_FALSE(texts.back()->text.empty()) << "hint " << row.id;
        }
    }
    session.Stop();
}

} // namespace
