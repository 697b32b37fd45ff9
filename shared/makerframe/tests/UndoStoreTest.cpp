/*
 * Checks the store through commands that write their Dispose calls and their destruction into a
 * log, so that a test can compare both what was freed and in which order. The log belongs to the
 * test. It is declared before the store, because the store's destructor still disposes of the
 * steps left and writes to it.
 */
#include "shared/makerframe/UndoStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records what happens to it in a shared log.
struct LoggedCommand : CMakerCommand {
    LoggedCommand(std::vector<std::string>& log, std::string name, bool move = false)
        : m_log(log), m_name(std::move(name)), m_move(move) {}
    ~LoggedCommand() override { m_log.push_back("delete " + m_name); }
    void Dispose(UndoSide side) override { m_log.push_back((side == UndoSide::Undo ? "undo-side " : "redo-side ") + m_name); }
    bool AddMoveOffset(int dx, int dy) override {
        if (!m_move)
            return false;
        m_dx += dx;
        m_dy += dy;
        return true;
    }
    std::vector<std::string>& m_log;
    std::string m_name;
    bool m_move;
    int m_dx = 0, m_dy = 0;
};

UndoStep Step(std::vector<std::string>& log, const std::string& name, bool move = false) {
    UndoStep step;
    step.push_back(std::make_unique<LoggedCommand>(log, name, move));
    return step;
}

} // namespace

TEST(UndoStore, PushesBeyondTheMaximumDisposeOfTheOldestFromTheUndoSide) {
    std::vector<std::string> log;
    CUndoStore store(20);
    for (int i = 0; i < 21; ++i)
        EXPECT_TRUE(store.Push(Step(log, std::to_string(i))));
    EXPECT_EQ(store.UndoCount(), 20u);
    // The last push makes 21 steps against 20, so step 0 alone goes, told its side before it is
    // deleted.
    EXPECT_EQ(log, (std::vector<std::string>{"undo-side 0", "delete 0"}));
    EXPECT_FALSE(store.Push({}));
    EXPECT_EQ(store.UndoCount(), 20u);
}

TEST(UndoStore, UndoRedoMoveStepsBetweenTheListsAndAPushEmptiesRedo) {
    std::vector<std::string> log;
    CUndoStore store(20);
    store.Push(Step(log, "a"));
    store.Push(Step(log, "b"));
    UndoStep step;
    ASSERT_TRUE(store.TakeUndo(step));
    EXPECT_EQ(static_cast<LoggedCommand&>(*step.front()).m_name, "b");
    store.PutRedo(std::move(step));
    EXPECT_EQ(store.UndoCount(), 1u);
    EXPECT_EQ(store.RedoCount(), 1u);
    store.Push(Step(log, "c"));
    EXPECT_EQ(store.RedoCount(), 0u);
    // Pushing c empties the redo list, which held b; a stays on the undo list and is not logged.
    EXPECT_EQ(log, (std::vector<std::string>{"redo-side b", "delete b"}));

    ASSERT_TRUE(store.TakeRedo(step) == false);
    log.clear();
    store.ClearAll();
    // The undo list is walked from its front, so c, the newest, goes before a.
    EXPECT_EQ(log, (std::vector<std::string>{"undo-side c", "delete c", "undo-side a", "delete a"}));
    EXPECT_FALSE(store.TakeUndo(step));
}

TEST(UndoStore, MergedMovesAddToTheNewestStepsMovesOnly) {
    std::vector<std::string> log;
    CUndoStore store(20);
    EXPECT_FALSE(store.MergeMove(1, 1));
    UndoStep step = Step(log, "move", true);
    step.push_back(std::make_unique<LoggedCommand>(log, "other"));
    store.Push(std::move(step));
    store.MergeMove(3, 0);
    store.MergeMove(2, 1);
    const auto& move = static_cast<const LoggedCommand&>(*store.NewestUndo()->front());
    // 3 + 2 across and 0 + 1 down; the other command in the step answers false, which does not
    // stop the merge.
    EXPECT_EQ(move.m_dx, 5);
    EXPECT_EQ(move.m_dy, 1);
    EXPECT_EQ(store.UndoCount(), 1u);
}
