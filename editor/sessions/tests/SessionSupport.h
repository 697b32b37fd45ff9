// A session as a test: its failures are test failures, and the editor is started for it.
#pragma once

#include "editor/sessions/EditorSession.h"

#include <gtest/gtest.h>

#include <memory>

class EditorSessionTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    CEditorSession& S() { return *m_pSession; }

    std::unique_ptr<CEditorSession> m_pSession;
};

class CPropertySheet;

namespace sessions {

// The sheet's page brought to the front as the user does it: its tab clicked.
void ClickSheetTab(CEditorSession& s, CPropertySheet& sheet, int page);
// A line of a dialog's combo box chosen as the user picks it: the list dropped down and the line
// clicked.
void ChooseLine(CEditorSession& s, CWnd& dialog, int comboId, int line);

// A design of every kind of object (rectangle, circle, special shape, curve, freehand curve,
// punched run, text), drawn with the mouse and the keys, all of it selected.
void DrawEveryKind(CEditorSession& s);

} // namespace sessions
