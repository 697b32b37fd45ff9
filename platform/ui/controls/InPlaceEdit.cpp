/*
 * Runs a short-lived edit box: Open creates it, fills it and installs an event filter, and End
 * reads the text, destroys the box and calls the owner back. The filter turns Enter, Escape and
 * loss of focus into calls to End. A shared counter, raised on each open and each end, lets a
 * delayed focus event see whether its edit is still the current one.
 */
#include "platform/ui/controls/InPlaceEdit.h"

#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/internal/WindowState.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <utility>

class CInPlaceEdit::Keys : public QObject {
public:
    Keys(CInPlaceEdit& edit, int generation, QObject* parent)
        : QObject(parent), m_edit(edit), m_alive(edit.m_pAlive), m_generation(generation) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) {
            // The box goes after the focus has moved on, not inside the move.
            std::weak_ptr<int> alive = m_alive;
            CInPlaceEdit* edit = &m_edit;
            const int generation = m_generation;
            // Both checks matter by the time this runs: the weak pointer fails if the object is
            // gone, and the number differs if the edit has ended. The first edit is 1, its end
            // makes 2 and a reopening 3, so a late event from edit 1 does not close edit 3.
            QTimer::singleShot(0, qApp, [alive, edit, generation] {
                const std::shared_ptr<int> still = alive.lock();
                if (still && *still == generation && edit->IsOpen())
                    edit->End(false);
            });
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape)
            return false;
        m_edit.End(key == Qt::Key_Escape);
        return true;
    }

private:
    CInPlaceEdit& m_edit;
    std::weak_ptr<int> m_alive;
    int m_generation;
};

CInPlaceEdit::CInPlaceEdit() : m_pAlive(std::make_shared<int>(0)) {}

CInPlaceEdit::~CInPlaceEdit() {
    // Cleared first, so destroying the object never calls back an owner that may itself be going
    // away.
    m_Ended = nullptr;
    if (m_hWnd)
        DestroyWindow();
}

BOOL CInPlaceEdit::Open(CWnd* parent, const RECT& rect, const CString& text,
                        std::function<void(const CString* text)> ended) {
    if (IsOpen())
        End(true);
    if (!parent || !Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, rect, parent, 1))
        return FALSE;
    m_Ended = std::move(ended);
    ++*m_pAlive;
    SetWindowText(text);
    WindowState* state = WindowTable::Find(m_hWnd);
    if (state)
        state->keysStraight = true; // no accelerator, no dialog key takes them on the way
    if (auto* line = state ? qobject_cast<QLineEdit*>(state->widget.data()) : nullptr) {
        // The line edit is the filter's parent, so the filter is deleted with the box.
        line->installEventFilter(new Keys(*this, *m_pAlive, line));
        line->raise();
        line->selectAll();
    }
    SetFocus();
    return TRUE;
}

void CInPlaceEdit::End(bool cancel) {
    if (!IsOpen())
        return;
    CString text;
    GetWindowText(text);
    // Moved to a local because the callback may call Open, which stores a new one.
    std::function<void(const CString*)> ended = std::move(m_Ended);
    m_Ended = nullptr;
    // Raised before the focus moves, so the focus loss caused below does not end anything a second
    // time.
    ++*m_pAlive;
    // The focus goes back to the window the box lies on before the box goes.
    const HWND parent = ::GetParent(m_hWnd);
    if (::GetFocus() == m_hWnd && parent)
        ::SetFocus(parent);
    DestroyWindow();
    if (ended)
        ended(cancel ? nullptr : &text);
}
