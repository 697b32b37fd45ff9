// What the printing dialogs' tests share: a solid picture as a packed DIB, and an action run from
// inside a dialog's modal loop once the dialog shows.
#pragma once

#include "editor/model/services/PrintSetupReopen.h"

#include "platform/core/memory/GlobalMemory.h"
#include "platform/os/SettingsStore.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/ui/windows/Wnd.h"

#include <QTemporaryDir>
#include <QTimer>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace printuitest {

// A 24-bit bottom-up DIB of one colour.
inline HGLOBAL MakeSolidDib(int width, int height, COLORREF colour) {
    const int stride = ((width * 24 + 31) / 32) * 4;
    const SIZE_T size = sizeof(BITMAPINFOHEADER) + SIZE_T(stride) * SIZE_T(height);
    HGLOBAL block = GlobalAlloc(GHND, size);
    auto* bytes = static_cast<BYTE*>(GlobalLock(block));
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    std::memcpy(bytes, &header, sizeof header);
    BYTE* rows = bytes + sizeof header;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            BYTE* pixel = rows + y * stride + x * 3;
            pixel[0] = GetBValue(colour);
            pixel[1] = GetGValue(colour);
            pixel[2] = GetRValue(colour);
        }
    GlobalUnlock(block);
    return block;
}

// Runs the action once, from inside the dialog's modal loop, when it shows.
class WhenDialogShows {
public:
    WhenDialogShows(CWnd& window, std::function<void()> action) {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this, &window, action] {
            if (window.m_hWnd && window.IsWindowVisible()) {
                m_timer.stop();
                action();
            }
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
};

// Runs the action once, from inside a modal loop, when the active window has the title.
class WhenTitledShows {
public:
    WhenTitledShows(const char* title, std::function<void(CWnd*)> action) {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this, title = CString(title), action] {
            CWnd* window = CWnd::GetActiveWindow();
            CString text;
            if (window)
                window->GetWindowText(text);
            if (window && text == title) {
                m_timer.stop();
                action(window);
            }
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
};

// Settings go to a folder of the test's own while it lives.
class ScopedSettingsFolder {
public:
    ScopedSettingsFolder() : m_previous(SettingsStore::Folder()) { SettingsStore::SetFolder(m_dir.path().toStdString()); }
    ~ScopedSettingsFolder() { SettingsStore::SetFolder(m_previous); }
    ScopedSettingsFolder(const ScopedSettingsFolder&) = delete;
    ScopedSettingsFolder& operator=(const ScopedSettingsFolder&) = delete;

private:
    QTemporaryDir m_dir;
    std::string m_previous;
};

// The application of the tests: it keeps the print options dialog's note and counts the print
// options commands that reach it.
class CPrintTestApp : public CWinApp, public IPrintSetupReopen {
public:
    CPrintTestApp() : CWinApp("PrintUiTest") {}
    BOOL TakeReopenPrintSetup() override {
        const BOOL was = m_bReopen;
        m_bReopen = FALSE;
        return was;
    }
    BOOL m_bReopen = FALSE;
    int m_nSetupCommands = 0;

protected:
    void OnSetupCommand() { ++m_nSetupCommands; }
    DECLARE_MESSAGE_MAP()
};

} // namespace printuitest
