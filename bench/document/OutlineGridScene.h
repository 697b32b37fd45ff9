// A headless editing view over a document of square outlines, 30 units wide on a 40-unit grid,
// for the document benches that work on a selection of them.
#pragma once

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/objects/shapes/EmbLine.h"
#include "editor/ui/view/HoopdeskView.h"

#include "testsupport/FakeDesignServices.h"

#include "geometry/Points.h"

#include "platform/ui/windows/FrameWnd.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/Wnd.h"

#include <functional>
#include <memory>

class OutlineGridScene {
public:
    // count outlines, columns a row; colorDir, when given, loads the thread colour database first;
    // dress is called on each outline before it joins the design.
    OutlineGridScene(int count, int columns, const char* colorDir = nullptr,
                     const std::function<void(CEmbLine&, int)>& dress = {}) {
        if (colorDir) {
            int error = 0;
            m_App.m_ColData.InitColorDB(CString(colorDir), error);
            m_App.m_ColData.SetDefaultColorNames();
        }
        m_pDoc = std::make_unique<CHoopdeskDoc>();
        m_pDoc->m_bAutoDelete = FALSE;
        m_pWindow = new CFrameWnd;
        m_pWindow->Create(nullptr, "Bench", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1000, 1000));
        m_pView = new CHoopdeskView(m_Frame);
        CCreateContext context;
        context.m_pCurrentDoc = m_pDoc.get();
        m_pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 900), m_pWindow, AFX_IDW_PANE_FIRST,
                        &context);
        m_pView->OnInitialUpdate();
        m_pDoc->SetDesignServices(CDesignServices{m_pDoc.get(), m_pView, &m_App, nullptr});
        dynamic_cast<CWindowlessDocServices&>(m_pDoc->DocServices()).m_pDesignView = m_pView;
        for (int i = 0; i < count; ++i) {
            const int x = (i % columns) * 40, y = (i / columns) * 40;
            CPoints points;
            for (const CPoint& p : {CPoint(x, y), CPoint(x + 30, y), CPoint(x + 30, y + 30), CPoint(x, y + 30)})
                points.Add(p);
            auto* line = new CEmbLine(m_pDoc->GetDesignServices(), CRect(x, y, x + 30, y + 30), points, FALSE);
            line->UpdateShapeRect();
            if (dress)
                dress(*line, i);
            m_pDoc->m_ObjList.AddTail(line);
            m_pDoc->m_SewOrderList.AddTail(line->GetSewOrderList());
            m_Sources.AddTail(line);
        }
    }
    ~OutlineGridScene() {
        m_pView->ClearSelection();
        m_pDoc->m_UndoManager.Clear();
        m_pDoc->DeleteContents();
        m_pWindow->DestroyWindow();
        m_pDoc.reset();
    }
    OutlineGridScene(const OutlineGridScene&) = delete;
    OutlineGridScene& operator=(const OutlineGridScene&) = delete;

    CHoopdeskDoc& Doc() { return *m_pDoc; }
    CHoopdeskView& View() { return *m_pView; }
    // The outlines the scene made, selected in their order.
    void SelectSources() {
        m_pView->ClearSelection();
        for (POSITION pos = m_Sources.GetHeadPosition(); pos;)
            m_pView->AddToSelection(static_cast<CEmbObj*>(m_Sources.GetNext(pos)), FALSE);
    }

private:
    IViewFrame m_Frame;
    testsupport::FakeDesignServices m_App;
    std::unique_ptr<CHoopdeskDoc> m_pDoc;
    CFrameWnd* m_pWindow = nullptr;
    CHoopdeskView* m_pView = nullptr;
    CObList m_Sources;
};
