// A sewing-attribute pane over fakes, docked in a frame, for the panels' window tests: the panels
// find it, notify it and send it their keys as they do in the editor. With WithView the pane has
// the real attribute view.
#pragma once

#include "editor/ui/attributes/pane/TabSewAttr.h"
#include "editor/ui/attributes/panels/SewAttrDisplay.h"
#include "editor/ui/attributes/panels/SewAttrView.h"
#include "editor/model/attrrules/sewing/tests/SewAttrFakes.h"

#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/FrameWndEx.h"
#include "platform/ui/windows/Styles.h"

#include <gtest/gtest.h>

#include <memory>

class PanelPane : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_library() = LoadLibrary("deskres.dll");
        ASSERT_NE(s_library(), nullptr);
        AfxSetResourceHandle(s_library());
    }
    static void TearDownTestSuite() { AfxSetResourceHandle(AfxGetInstanceHandle()); }

    PanelPane() {
        auto owned = std::make_unique<CFakeHost>();
        host = owned.get();
        host->defaults = &defaults;
        host->view = &selection;
        // Expert mode from the profile.
        host->profile["Hoopdesk/SADlgBeginner"] = "0";
        pane = std::make_unique<CTabSewAttr>(std::move(owned));
        ShowExpert(TRUE);
        frame = new CFrameWndEx;
        EXPECT_TRUE(frame->Create(nullptr, "Panes", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 900)));
        frame->EnableDocking(CBRS_ALIGN_ANY);
        EXPECT_TRUE(pane->Create("Sewing Attributes", frame, TRUE, CTabSewAttr::IDD,
                                 WS_CHILD | WS_VISIBLE | CBRS_RIGHT | CBRS_FLOAT_MULTI, 59403));
        pane->EnableDocking(CBRS_ALIGN_RIGHT);
        frame->DockPane(pane.get());
        frame->ShowWindow(SW_SHOW);
        UiTest::ProcessEvents();
    }
    ~PanelPane() override {
        frame->DestroyWindow();
        UiTest::ProcessEvents();
    }
    // The unit and mode the pane's panels show in, as the view sets them.
    void ShowInInches(BOOL inch) { pane->Core().Display.inchUnit = inch; }
    void ShowExpert(BOOL expert) { pane->Core().Display.expert = expert; }
    // The pane with its attribute view, initialised.
    void WithView() {
        view = new CSewAttrView(pane.get());
        pane->SetView(view);
        pane->Initialize();
        UiTest::ProcessEvents();
    }
    // Selected shapes with the outline kind (a stored line kind) and no region.
    void SelectShapes(int lineKind, int count = 1) {
        selection.selected = TRUE;
        selection.objects.assign(size_t(count),
                                 {SewAttrObjectClass::Shape, TRUE, lineKind, FALSE, 0, TRUE, TRUE});
        selection.paths.assign(size_t(count), CPathAttributes());
    }
    static HINSTANCE& s_library() {
        static HINSTANCE library = nullptr;
        return library;
    }

    CFakeDefaults defaults;
    CFakeSelection selection;
    CFakeHost* host = nullptr;
    std::unique_ptr<CTabSewAttr> pane;
    CFrameWndEx* frame = nullptr;
    CSewAttrView* view = nullptr;
};
