// Edits: single-line fields, multi-line fields and rich edits in plain text use. Positions are
// bytes of the code page; a multi-line text's line breaks count as "\r\n".
#include "platform/gdi/qt/QtBridge.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/controls/internal/ControlProcs.h"
#include "platform/ui/controls/internal/ControlText.h"
#include "platform/ui/windows/internal/DefaultProc.h"
#include "platform/ui/windows/internal/WindowState.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>

#include <cstdio>

namespace {

// Held in the window's extra slot and made on first use. A limit of zero or less means none was
// set: the defaults are then 32767 for a single line and 0x7FFFFFFE for a multi-line text.
struct EditExtra : WindowState::Extra {
    DWORD eventMask = 0; // rich edits notify only what the mask asks for
    int limit = 0;
};

// The cast is unchecked, so this may only be called for windows whose extra slot belongs to this
// control; another kind of Extra there would be read as the wrong type.
EditExtra& EditExtraOf(WindowState& state) {
    if (!state.extra)
        state.extra = std::make_unique<EditExtra>();
    return static_cast<EditExtra&>(*state.extra);
}

bool IsRich(const WindowState& state) {
    return state.cls.kind == WindowKind::RichEdit;
}

// Both widget kinds behind one face.
struct Field {
    // At most one of the two pointers is set, because qobject_cast gives null for a widget of
    // another class or for none. Positions in this struct are the widget's own units, a line break
    // counting as one; turning them into bytes is left to the message handler.
    QLineEdit* line = nullptr;
    QPlainTextEdit* text = nullptr;
    bool crlf = false;

    explicit Field(WindowState& state)
        : line(qobject_cast<QLineEdit*>(state.widget.data())),
          text(qobject_cast<QPlainTextEdit*>(state.widget.data())), crlf(text != nullptr) {}

    QString Text() const { return line ? line->text() : text ? text->toPlainText() : QString(); }
    // Without a selection both ends are the caret. QLineEdit reports a start of -1 when nothing is
    // selected, so the caret position has to be asked for separately.
    void Selection(int& start, int& end) const {
        if (line) {
            start = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
            end = line->hasSelectedText() ? line->selectionEnd() : start;
        } else if (text) {
            const QTextCursor c = text->textCursor();
            start = c.selectionStart();
            end = c.selectionEnd();
        } else {
            start = end = 0;
        }
    }
    // end after start puts the caret at end.
    void Select(int start, int end) {
        // An end before start gives a negative length, which selects backwards and leaves the
        // caret at the lower position. An empty range selects nothing, so the caret is then placed
        // explicitly.
        if (line) {
            line->setSelection(start, end - start);
            if (start == end)
                line->setCursorPosition(end);
        } else if (text) {
            QTextCursor c = text->textCursor();
            // The first call moves anchor and caret together, the second only the caret, so the
            // selection spans the two. Nothing shows until the changed copy of the cursor is
            // handed back to the widget.
            c.setPosition(start);
            c.setPosition(end, QTextCursor::KeepAnchor);
            text->setTextCursor(c);
        }
    }
    // A line is a block of the document, the text between two breaks. A long block wrapped over
    // three rows on screen is still one line, here and in the line methods below.
    int LineCount() const { return line ? 1 : text ? text->document()->blockCount() : 0; }
    int LineOfChar(int position) const {
        if (!text)
            return 0;
        return text->document()->findBlock(position).blockNumber();
    }
    int LineStart(int lineNumber) const {
        if (!text)
            return lineNumber == 0 ? 0 : -1;
        const QTextBlock block = text->document()->findBlockByNumber(lineNumber);
        return block.isValid() ? block.position() : -1;
    }
    QString Line(int lineNumber) const {
        if (!text)
            return lineNumber == 0 ? Text() : QString();
        const QTextBlock block = text->document()->findBlockByNumber(lineNumber);
        return block.isValid() ? block.text() : QString();
    }
    int CaretChar() const {
        if (line)
            return line->cursorPosition();
        return text ? text->textCursor().position() : 0;
    }
};

void NotifyChange(WindowState& state) {
    // The mask starts at zero, so a rich edit tells its parent nothing until EM_SETEVENTMASK has
    // named ENM_UPDATE or ENM_CHANGE. Other edits notify without being asked.
    if (IsRich(state)) {
        const DWORD mask = EditExtraOf(state).eventMask;
        if (mask & ENM_UPDATE)
            ControlProcs::Notify(state, EN_UPDATE);
        if (mask & ENM_CHANGE)
            ControlProcs::Notify(state, EN_CHANGE);
        return;
    }
    ControlProcs::Notify(state, EN_UPDATE);
    // The parent's handler for EN_UPDATE may destroy the window, and state with it, so the handle
    // is looked up again before state is used a second time.
    if (WindowTable::Find(state.hwnd))
        ControlProcs::Notify(state, EN_CHANGE);
}

} // namespace

// Builds the widget from the style bits as they stand at creation. The text goes in before the
// change signal is connected, so the initial text raises no notification. The signal handlers
// capture the handle, not the state, and look the window up each time: a signal that comes after
// the window has left the table finds nothing and does nothing.
QWidget* ControlProcs::CreateEdit(WindowState& state, QWidget* parent) {
    const HWND hwnd = state.hwnd;
    // A rich edit gets the multi-line widget even without ES_MULTILINE, so its messages go through
    // the text branches of the handler below.
    const bool multi = (state.style & ES_MULTILINE) || IsRich(state);
    QWidget* widget = nullptr;
    if (multi) {
        auto* text = new QPlainTextEdit(parent);
        text->setPlainText(ControlText::ToWidget(state.text, true));
        text->setReadOnly(state.style & ES_READONLY);
        // Tab moves on to the next control instead of putting a tab character into the text.
        text->setTabChangesFocus(true);
        // Scrolling sideways and wrapping exclude each other: with ES_AUTOHSCROLL a long line runs
        // on, without it the line wraps at the widget's width.
        text->setLineWrapMode((state.style & ES_AUTOHSCROLL) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        text->setVerticalScrollBarPolicy((state.style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        text->setHorizontalScrollBarPolicy((state.style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        if (!(state.style & ES_MULTILINE)) {
            // A one-line rich edit (the ribbon's fields, a list's cell editor) is often hardly
            // taller than its line: it has a border only when asked, as a one-line edit, and no
            // more than a pixel's margin, or the line is pushed out of sight at the bottom.
            if (!(state.style & WS_BORDER) && !(state.exStyle & WS_EX_CLIENTEDGE))
                text->setFrameShape(QFrame::NoFrame);
            text->document()->setDocumentMargin(1);
        }
        QObject::connect(text, &QPlainTextEdit::textChanged, text, [hwnd] {
            WindowState* s = WindowTable::Find(hwnd);
            // The program's own WM_SETTEXT raises no notification in a multi-line edit.
            if (s && !s->settingText)
                NotifyChange(*s);
        });
        widget = text;
    } else {
        auto* line = new QLineEdit(parent);
        line->setText(ControlText::ToWidget(state.text, false));
        line->setReadOnly(state.style & ES_READONLY);
        line->setFrame((state.style & WS_BORDER) || (state.exStyle & WS_EX_CLIENTEDGE));
        line->setMaxLength(32767);
        if (state.style & ES_PASSWORD)
            line->setEchoMode(QLineEdit::Password);
        // The validator must match the whole text, so typing a letter after "12" is refused, while
        // an empty field matches too and can be cleared. The line owns the validator and deletes
        // it.
        if (state.style & ES_NUMBER)
            line->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), line));
        // The low two bits are one value, not separate flags, so they are masked out and compared
        // whole: 0 is left, 1 centre, 2 right, and 3 falls back to left.
        const DWORD align = state.style & 0x3;
        line->setAlignment(align == ES_CENTER ? Qt::AlignHCenter : align == ES_RIGHT ? Qt::AlignRight : Qt::AlignLeft);
        // Unlike the multi-line handler this one does not look at settingText, so text set by the
        // program notifies the parent here as typed text does.
        QObject::connect(line, &QLineEdit::textChanged, line, [hwnd] {
            if (WindowState* s = WindowTable::Find(hwnd))
                NotifyChange(*s);
        });
        widget = line;
    }
    // A field without WS_TABSTOP is skipped by Tab but still takes the focus on a click.
    widget->setFocusPolicy((state.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    widget->setMouseTracking(true);
    return widget;
}

// Answers a message from the widget's present contents. The handled flag starts true, and a case
// that clears it leaves the message to the default processing, as WM_CHAR does for a character it
// accepts.
LRESULT ControlProcs::Edit(WindowState& state, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    handled = true;
    Field field(state);
    if (!field.line && !field.text) {
        handled = false;
        return 0;
    }
    // The text is read once per message, and both converters below work on this copy. They hold
    // only until the widget's text changes, so a case has to convert its positions before it
    // edits.
    const QString all = field.Text();
    const bool crlf = field.crlf;
    const auto toByte = [&](int position) { return ControlText::CharToByte(all, position, crlf); };
    const auto toChar = [&](int bytes) { return ControlText::ByteToChar(all, bytes, crlf); };
    switch (message) {
    case WM_SETTEXT: {
        // Raised around the change because the widget emits textChanged during setPlainText, and
        // the multi-line handler tests the count at that moment. Being a count, it also stands
        // nested calls.
        ++state.settingText;
        const QString text = ControlText::ToWidget(reinterpret_cast<LPCTSTR>(lParam), crlf);
        if (field.line)
            field.line->setText(text);
        else
            field.text->setPlainText(text);
        --state.settingText;
        return TRUE;
    }
    case WM_GETTEXT:
        return ControlText::CopyOut(ControlText::FromWidget(all, crlf), reinterpret_cast<char*>(lParam), int(wParam));
    case WM_GETTEXTLENGTH:
        // The length in bytes, not characters: "ab", a break and "cd" are 5 characters in a
        // multi-line widget but count as 6, the break taking two.
        return ControlText::CharToByte(all, int(all.size()), crlf);
    case EM_GETSEL: {
        int start = 0, end = 0;
        field.Selection(start, end);
        const int s = toByte(start), e = toByte(end);
        // Either pointer may be null. The return value has only 16 bits for each end, so a larger
        // position is capped there: a selection from 70000 to 70010 returns 0xFFFF twice, while
        // the pointers receive the full numbers.
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = DWORD(s);
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = DWORD(e);
        return MAKELRESULT(WORD(std::min(s, 0xFFFF)), WORD(std::min(e, 0xFFFF)));
    }
    case EM_SETSEL: {
        const int start = int(wParam), end = int(lParam);
        // A start of -1 drops the selection and leaves the caret where it is, whatever the end
        // says.
        if (start == -1) {
            const int caret = field.CaretChar();
            field.Select(caret, caret);
            return 0;
        }
        const int length = int(all.size());
        // Byte positions become widget positions and are held within the text. In "ab", break,
        // "cd" the bytes 4 to 6 become 3 to 5 and select "cd"; 0 and -1 select everything.
        int s = std::clamp(toChar(start), 0, length);
        int e = end == -1 ? length : std::clamp(toChar(end), 0, length);
        field.Select(s, e);
        return 0;
    }
    case EM_REPLACESEL: {
        const QString text = ControlText::ToWidget(reinterpret_cast<LPCTSTR>(lParam), crlf);
        // Both calls replace the selection, or insert at the caret when there is none. The text
        // cursor is a copy, but it edits the shared document, so the change shows at once.
        if (field.line)
            field.line->insert(text);
        else
            field.text->textCursor().insertText(text);
        return 0;
    }
    case EM_LIMITTEXT:
    case EM_EXLIMITTEXT: {
        // The two messages carry the limit in different parameters. Zero or less brings back the
        // default. The multi-line widget has no maximum of its own, so for it the stored limit
        // works through WM_CHAR alone.
        const int limit = int(message == EM_LIMITTEXT ? wParam : LPARAM(lParam));
        EditExtraOf(state).limit = limit;
        if (field.line)
            field.line->setMaxLength(limit > 0 ? std::min(limit, 0x7FFFFFFE) : 32767);
        return 0;
    }
    case WM_CHAR: {
        // A character that would take the text past its limit is refused, and the parent told.
        const UINT ch = UINT(wParam);
        // Control characters such as backspace do not lengthen the text and pass through
        // unchecked. Return counts as an insertion only where it can make a line break.
        const bool inserts = ch >= 0x20 || (ch == '\r' && field.text && !(state.style & ES_READONLY));
        if (!inserts || (state.style & ES_READONLY)) {
            handled = false;
            return 0;
        }
        const int limit =
            EditExtraOf(state).limit > 0 ? EditExtraOf(state).limit : (field.line ? 32767 : 0x7FFFFFFE);
        int start = 0, end = 0;
        field.Selection(start, end);
        // The typed character replaces the selection, so the selected bytes are taken off first.
        // With a limit of 10 and 10 bytes of text, 3 of them selected, the result is 10 - 3 + 1 =
        // 8 and fits; with nothing selected it is 11 and is refused. The sum is made in 64 bits so
        // that it cannot wrap near the largest limit.
        const long long after = (long long)toByte(int(all.size())) - (toByte(end) - toByte(start)) +
                                (ch == '\r' && crlf ? 2 : 1);
        if (after > limit) {
            // Returning with handled still true swallows the character, so the widget never sees
            // it.
            ControlProcs::Notify(state, EN_MAXTEXT);
            return 0;
        }
        // The character is only vetted here; the default processing carries on with it.
        handled = false;
        return 0;
    }
    case EM_GETLIMITTEXT: {
        const int limit = EditExtraOf(state).limit;
        // The same defaults as in WM_CHAR; the two have to change together, or the limit reported
        // differs from the one applied.
        return limit > 0 ? limit : (field.line ? 32767 : 0x7FFFFFFE);
    }
    case EM_SETREADONLY:
        if (field.line)
            field.line->setReadOnly(wParam != 0);
        else
            field.text->setReadOnly(wParam != 0);
        // The style bit follows the widget, because WM_CHAR decides by the style whether a
        // character may go in.
        state.style = wParam ? (state.style | ES_READONLY) : (state.style & ~ES_READONLY);
        return TRUE;
    case EM_GETLINECOUNT:
        return field.LineCount();
    case EM_LINEINDEX: {
        const int line = int(wParam) == -1 ? field.LineOfChar(field.CaretChar()) : int(wParam);
        const int start = field.LineStart(line);
        return start < 0 ? -1 : toByte(start);
    }
    case EM_LINELENGTH: {
        // The parameter is a position within the text, not a line number; it picks the line that
        // contains it. The length leaves out the line break, as a block's text does not include
        // it.
        const int position = int(wParam) == -1 ? field.CaretChar() : toChar(int(wParam));
        const QString line = field.Line(field.LineOfChar(position));
        return ControlText::CharToByte(line, int(line.size()), false);
    }
    case EM_LINEFROMCHAR: {
        const int position = int(wParam) == -1 ? field.CaretChar() : toChar(int(wParam));
        return field.LineOfChar(position);
    }
    case EM_GETLINE: {
        auto* buffer = reinterpret_cast<char*>(lParam);
        if (!buffer)
            return 0;
        // On entry the buffer's first two bytes hold its size, so they are read before the text
        // overwrites them, and by memcpy because the buffer need not be aligned for a WORD. No
        // terminator is written: with a size of 4 the line "abcdef" gives "abcd" and returns 4. A
        // line that does not exist returns 0.
        WORD size = 0;
        std::memcpy(&size, buffer, sizeof size);
        const CString line = ControlText::FromWidget(field.Line(int(wParam)), false);
        const int n = std::min(int(size), line.GetLength());
        std::memcpy(buffer, line.GetString(), size_t(n));
        return n;
    }
    case EM_LINESCROLL:
        if (field.text) {
            // The amounts are relative to the present scroll values, and setValue keeps the result
            // within the bar's range, so scrolling too far stops at the end.
            field.text->verticalScrollBar()->setValue(field.text->verticalScrollBar()->value() + int(lParam));
            field.text->horizontalScrollBar()->setValue(field.text->horizontalScrollBar()->value() + int(wParam));
        }
        return TRUE;
    case EM_SCROLLCARET:
        if (field.text)
            field.text->ensureCursorVisible();
        return TRUE;
    case EM_GETMODIFY:
        return field.line ? field.line->isModified() : field.text->document()->isModified();
    case EM_SETMODIFY:
        if (field.line)
            field.line->setModified(wParam != 0);
        else
            field.text->document()->setModified(wParam != 0);
        return 0;
    case EM_CANUNDO:
        return field.line ? field.line->isUndoAvailable() : field.text->document()->isUndoAvailable();
    case EM_UNDO:
    case WM_UNDO:
        if (field.line)
            field.line->undo();
        else
            field.text->undo();
        return TRUE;
    case EM_EMPTYUNDOBUFFER:
        if (field.line) {
            // Setting the same text clears the undo history.
            const QSignalBlocker block(field.line);
            const int caret = field.line->cursorPosition();
            field.line->setText(all);
            field.line->setCursorPosition(caret);
        } else {
            field.text->document()->clearUndoRedoStacks();
        }
        return 0;
    case WM_CUT:
        field.line ? field.line->cut() : field.text->cut();
        return 0;
    case WM_COPY:
        field.line ? field.line->copy() : field.text->copy();
        return 0;
    case WM_PASTE:
        field.line ? field.line->paste() : field.text->paste();
        return 0;
    case WM_CLEAR:
        if (field.line)
            field.line->del();
        else
            field.text->textCursor().removeSelectedText();
        return 0;
    case EM_SETPASSWORDCHAR:
        if (field.line)
            field.line->setEchoMode(wParam ? QLineEdit::Password : QLineEdit::Normal);
        return 0;
    case EM_SETMARGINS: {
        constexpr WPARAM kLeft = 1, kRight = 2;
        // Starting from the present margins keeps the side that is not named: wParam 1 with a low
        // word of 4 sets the left margin to 4 and leaves the right as it was.
        QMargins margins = field.line ? field.line->textMargins() : QMargins();
        if (wParam & kLeft)
            margins.setLeft(LOWORD(DWORD_PTR(lParam)));
        if (wParam & kRight)
            margins.setRight(HIWORD(DWORD_PTR(lParam)));
        if (field.line)
            field.line->setTextMargins(margins);
        return 0;
    }
    case EM_SETBKGNDCOLOR: {
        QPalette palette = state.widget->palette();
        const COLORREF old = FromQColor(palette.color(QPalette::Base));
        // A nonzero wParam returns to the application's own background and ignores the colour in
        // lParam. The previous colour is returned, so a caller can restore it.
        palette.setColor(QPalette::Base, wParam ? QApplication::palette().color(QPalette::Base)
                                                : ToQColor(COLORREF(lParam)));
        state.widget->setPalette(palette);
        return LRESULT(old);
    }
    case EM_SETEVENTMASK: {
        const DWORD old = EditExtraOf(state).eventMask;
        EditExtraOf(state).eventMask = DWORD(lParam);
        return LRESULT(old);
    }
    case EM_GETEVENTMASK:
        return LRESULT(EditExtraOf(state).eventMask);
    // The rich edit's UTF-16 face: positions are the widget's own (a line break one unit), and a
    // line break reads and writes as '\r'.
    case EM_EXGETSEL: {
        auto* range = reinterpret_cast<CHARRANGE*>(lParam);
        int start = 0, end = 0;
        // No conversion to bytes here: with the caret just before "cd" in "ab", break, "cd" this
        // reports 3, where EM_GETSEL reports 4.
        field.Selection(start, end);
        if (range) {
            range->cpMin = start;
            range->cpMax = end;
        }
        return 0;
    }
    case EM_EXSETSEL: {
        const auto* range = reinterpret_cast<const CHARRANGE*>(lParam);
        if (!range)
            return 0;
        const int length = int(all.size());
        // A negative cpMin drops the selection at the caret; a negative cpMax alone means the end
        // of the text, so 0 and -1 select everything. Other values are held within the text.
        const int s = range->cpMin < 0 ? field.CaretChar() : std::clamp(int(range->cpMin), 0, length);
        const int e = range->cpMin < 0 ? s : range->cpMax < 0 ? length : std::clamp(int(range->cpMax), 0, length);
        field.Select(s, e);
        return e;
    }
    case EM_SETCHARFORMAT: {
        const auto* format = reinterpret_cast<const CHARFORMAT2A*>(lParam);
        if (!format || !field.text)
            return 0;
        // Holds only the attributes the mask names, and is merged rather than set, so whatever the
        // caller left out keeps its present value in the text.
        QTextCharFormat chars;
        if (format->dwMask & CFM_FACE)
            chars.setFontFamilies({ControlText::ToWidget(format->szFaceName, false)});
        // The height is in twentieths of a point, so 180 makes 9 points. A height of zero or less
        // leaves the size alone even when the mask names it.
        if ((format->dwMask & CFM_SIZE) && format->yHeight > 0)
            chars.setFontPointSize(format->yHeight / 20.0);
        if (format->dwMask & CFM_ITALIC)
            chars.setFontItalic((format->dwEffects & CFE_ITALIC) != 0);
        // The weight wins over the bold effect when the mask names both. It is reduced to two
        // steps: 700 becomes bold, 500 normal.
        if (format->dwMask & CFM_WEIGHT)
            chars.setFontWeight(format->wWeight >= 600 ? QFont::Bold : QFont::Normal);
        else if (format->dwMask & CFM_BOLD)
            chars.setFontWeight((format->dwEffects & CFE_BOLD) ? QFont::Bold : QFont::Normal);
        // A format is no change of the text: the field's change notification stays quiet.
        const QSignalBlocker quiet(field.text);
        if (wParam & SCF_SELECTION) {
            QTextCursor cursor = field.text->textCursor();
            cursor.mergeCharFormat(chars);
            field.text->mergeCurrentCharFormat(chars);
        } else {
            // This cursor hides the outer text of the same name. It formats the existing
            // characters; the default font set afterwards serves text that has no format of its
            // own.
            QTextCursor all(field.text->document());
            all.select(QTextCursor::Document);
            all.mergeCharFormat(chars);
            QFont font = field.text->document()->defaultFont();
            if (format->dwMask & CFM_FACE)
                font.setFamilies(chars.fontFamilies().toStringList());
            if (chars.hasProperty(QTextFormat::FontPointSize))
                font.setPointSizeF(chars.fontPointSize());
            field.text->document()->setDefaultFont(font);
        }
        return 1;
    }
    case EM_GETCHARFORMAT: {
        auto* format = reinterpret_cast<CHARFORMAT2A*>(lParam);
        if (!format || !field.text)
            return 0;
        QTextCursor cursor = field.text->textCursor();
        // The format of the selection's first character: the cursor's after it.
        const int first = std::min(cursor.selectionStart(), cursor.selectionEnd());
        QTextCursor at(field.text->document());
        // The cursor reports the format of the character before it, hence one past the first. The
        // count includes the closing paragraph mark, so count - 1 is the last valid position: with
        // "abc" and the caret at 3, the lesser of 4 and 3 is taken, and an empty text gives 0.
        at.setPosition(std::min(first + 1, field.text->document()->characterCount() - 1));
        const QTextCharFormat chars = at.charFormat();
        const QFont font = chars.font();
        const std::string face = ControlText::FromWidget(font.family(), false).Std();
        std::snprintf(format->szFaceName, sizeof format->szFaceName, "%s", face.c_str());
        format->yHeight = LONG(font.pointSizeF() * 20);
        format->wWeight = WORD(font.bold() ? 700 : 400);
        format->dwEffects = (font.italic() ? CFE_ITALIC : 0) | (font.bold() ? CFE_BOLD : 0);
        format->dwMask = CFM_FACE | CFM_SIZE | CFM_WEIGHT | CFM_ITALIC | CFM_BOLD;
        return format->dwMask;
    }
    case EM_GETTEXTEX: {
        const auto* request = reinterpret_cast<const GETTEXTEX*>(wParam);
        auto* out = reinterpret_cast<char16_t*>(lParam);
        if (!request || !out || request->codepage != CP_UTF16 || request->cb < sizeof(char16_t))
            return 0;
        // The size is in bytes and one unit is kept for the terminator: 10 bytes hold 5 units, so
        // at most 4 characters are copied and the rest is cut off. The check above for at least
        // one unit keeps this from going negative.
        const int room = int(request->cb / sizeof(char16_t)) - 1;
        const int n = std::min(room, int(all.size()));
        for (int i = 0; i < n; ++i) {
            const char16_t ch = char16_t(all.at(i).unicode());
            out[i] = ch == u'\n' || ch == char16_t(0x2029) ? u'\r' : ch;
        }
        out[n] = 0;
        return n;
    }
    case EM_SETTEXTEX: {
        const auto* request = reinterpret_cast<const SETTEXTEX*>(wParam);
        const auto* in = reinterpret_cast<const char16_t*>(lParam);
        if (!request || request->codepage != CP_UTF16)
            return 0;
        QString text = in ? QString::fromUtf16(in) : QString();
        // The pairs have to go first: replacing single '\r' first would turn "\r\n" into two line
        // breaks.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QChar(u'\r'), QChar(u'\n'));
        // A single line cannot hold breaks; they are dropped without a space, so "ab", break, "cd"
        // becomes "abcd".
        if (field.line)
            text.remove(QChar(u'\n'));
        // With the flag the text replaces the selection, otherwise the whole contents. The
        // settingText count is not raised here, so a rich edit notifies its parent of this change
        // if its mask asks for it.
        if (request->flags & ST_SELECTION) {
            if (field.line)
                field.line->insert(text);
            else
                field.text->textCursor().insertText(text);
        } else if (field.line) {
            field.line->setText(text);
        } else {
            field.text->setPlainText(text);
        }
        return 1;
    }
    case WM_GETDLGCODE: {
        UINT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        const auto* msg = reinterpret_cast<const MSG*>(lParam);
        // Return is claimed only when the query carries that very key press and the field has
        // ES_WANTRETURN; otherwise the dialog may use the key itself. The message pointer is null
        // in a general query.
        if (field.text && msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN &&
            (state.style & ES_WANTRETURN))
            code |= DLGC_WANTMESSAGE;
        return code;
    }
    default:
        handled = false;
        return 0;
    }
}
