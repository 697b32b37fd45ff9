// A test frame window hosting a real design document and the editing view over it, created
// headless through the window layer, with the recording frame seam installed.
#pragma once

#include "editor/ui/view/tests/RecordingViewFrame.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/ui/view/HoopdeskView.h"

#include "platform/ui/windows/FrameWnd.h"

#include <gtest/gtest.h>

#include <memory>

class ViewFixture : public ::testing::Test {
protected:
    // The client area of the view when it is made.
    static constexpr int kClientWidth = 600;
    static constexpr int kClientHeight = 400;

    CRecordingViewFrame frame;
    std::unique_ptr<CHoopdeskDoc> doc;
    CFrameWnd* window = nullptr;
    CHoopdeskView* view = nullptr;

    void SetUp() override { Open(); }
    void TearDown() override { Close(); }

    // Makes the document, the frame window and the view (reading frame.profile), at the widest
    // zoom after its initial update.
    void Open();
    void Close();
    // A new view over a new document, as at the next start.
    void Reopen() {
        Close();
        Open();
    }
    // Resizes the view's window so that its client area gets the size.
    void ResizeClient(int width, int height);
    // The view's client rectangle.
    CRect Client() const;
};
