// Every command of the ribbon, the application menu and the quick-access toolbar given once on a
// design that holds an object of every kind, all of it selected: none crashes, none raises an
// internal fault, none shows a stand-in's message; the commands of the waiting table say that
// their function is not available yet. The dialogs a command opens are cancelled, its questions
// answered with their harmless button, its tool ended with Escape.
#include "editor/sessions/tests/SessionSupport.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/ui/frame/WaitingSeams.h"
#include "editor/ui/frame/app/HoopdeskApp.h"
#include "editor/ui/dialogs/options/RealSimuOptDialog.h"
#include "editor/ui/frame/mainframe/ContextRules.h"
#include "editor/ui/frame/mainframe/MainFrame.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/ui/io/ImportDlg.h"
#include "editor/model/services/FrameIds.h"
#include "editor/model/services/ToolIds.h"
#include "editor/ui/view/HoopdeskView.h"
#include "shared/reference/ReferenceWindow.h"

#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/printing/PreviewView.h"
#include "platform/ui/ribbon/RibbonBar.h"
#include "platform/ui/ribbon/RibbonCategory.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace everycommand {

// Commands that end the session's program or its design for good, and the one the frame never
// enables.
// The stitch view among the view's display modes.
constexpr UINT kStitchView = 8401;

const std::set<UINT> kLeftOut = {ID_APP_EXIT, FrameIds::NeverEnabled};

// Texts that only a stand-in or an internal fault shows.
const char* const kStandInTexts[] = {"used without the editor's view", "no converter", "internal", "not implemented"};

struct RibbonCommand {
    UINT id;
    std::string label;
    // The contextual tab that holds it, 0 for the ribbon's own tabs and the application menu.
    UINT context = 0;
};

// The ribbon's commands once each, with the first label that names them.
std::vector<RibbonCommand> RibbonCommands(CMainFrame& frame) {
    CMFCRibbonBar& ribbon = frame.GetRibbonBar();
    std::vector<std::pair<CMFCRibbonCategory*, UINT>> categories;
    for (int i = 0; i < ribbon.GetCategoryCount(); ++i)
        categories.emplace_back(ribbon.GetCategory(i), ribbon.GetCategory(i)->GetContextID());
    if (CMFCRibbonCategory* main = ribbon.GetMainCategory())
        categories.emplace_back(main, 0);
    std::vector<RibbonCommand> commands;
    std::set<UINT> seen;
    // The ribbon's own tabs first: a command that a contextual tab holds too is given there.
    for (const bool contextual : {false, true})
        for (const auto& [category, context] : categories) {
            if ((context != 0) != contextual)
                continue;
            CMFCRibbonElementArray elements;
            category->GetElements(elements);
            for (INT_PTR i = 0; i < elements.GetSize(); ++i) {
                CMFCRibbonBaseElement* element = elements[i];
                if (!element)
                    continue;
                const UINT id = element->GetID();
                if (id == 0 || id == UINT(-1) || kLeftOut.count(id) || !seen.insert(id).second)
                    continue;
                commands.push_back({id, std::string(element->GetText() ? element->GetText() : ""), context});
            }
        }
    return commands;
}

// Where a click selects the object of the drawing whose selection shows a contextual tab (the
// drawing of sessions::DrawEveryKind), as a point of the view: the left edge of the circle or of
// the rectangle, a corner of the curve or of the punched run, a stitch of the text's letters.
std::optional<CPoint> ObjectShowing(CEditorSession& s, UINT context) {
    switch (context) {
    case ContextRules::ContextOutline: return s.ToView(CPoint(800, 500));
    case ContextRules::ContextOpenClose: return s.ToView(CPoint(700, 900));
    case ContextRules::ContextRect: return s.ToView(CPoint(300, 450));
    case ContextRules::ContextPunch: return s.ToView(CPoint(1700, 1000));
    case ContextRules::ContextText: {
        CEmbObj* text = s.Object(6);
        if (!text)
            return std::nullopt;
        // The letters, as the view shows them: the middle of a patch of their thread inside the
        // text's box (a line that crosses the box is thinner).
        const QImage picture = s.Picture();
        std::vector<COLORREF> threads;
        for (int part = 0; part < 3; ++part)
            threads.push_back(s.ThreadColor(text->GetPartColor(part)));
        const auto ofThread = [&](int x, int y) {
            if (!picture.rect().contains(x, y))
                return false;
            const QRgb p = picture.pixel(x, y);
            for (const COLORREF thread : threads)
                if (std::abs(qRed(p) - int(GetRValue(thread))) < 40 && std::abs(qGreen(p) - int(GetGValue(thread))) < 40 &&
                    std::abs(qBlue(p) - int(GetBValue(thread))) < 40)
                    return true;
            return false;
        };
        const CRect box = s.ToView(*text->GetShapeRect());
        for (int y = int(box.top); y < int(box.bottom); ++y)
            for (int x = int(box.left); x < int(box.right); ++x) {
                bool patch = true;
                for (int dy = -1; dy <= 1 && patch; ++dy)
                    for (int dx = -1; dx <= 1 && patch; ++dx)
                        patch = ofThread(x + dx, y + dy);
                if (patch)
                    return CPoint(x, y);
            }
        return box.CenterPoint();
    }
    default: return std::nullopt;
    }
}

// A point of the page that no object of the drawing covers.
const CPoint kEmptyPage(1450, 800);

bool ContextShown(CMainFrame& frame, UINT context) {
    CMFCRibbonBar& ribbon = frame.GetRibbonBar();
    for (int i = 0; i < ribbon.GetCategoryCount(); ++i)
        if (ribbon.GetCategory(i)->GetContextID() == context && ribbon.GetCategory(i)->IsVisible())
            return true;
    return false;
}

// Cancels every modal window the program opens while it runs, as the user leaves a dialog:
// its Cancel button clicked, else Escape pressed; keeps their titles.
class DialogCanceller {
public:
    explicit DialogCanceller(CEditorSession& session) {
        m_timer.setInterval(40);
        QObject::connect(&m_timer, &QTimer::timeout, [this, &session] {
            CWnd* dialog = UiTest::ProgramSession::ModalWindow();
            if (!dialog || dialog->GetSafeHwnd() == m_last)
                return;
            // One answer per dialog: a dialog that takes longer to close is not answered twice.
            m_last = dialog->GetSafeHwnd();
            CString title;
            dialog->GetWindowText(title);
            m_titles.push_back(title.GetString());
            CWnd* cancel = dialog->GetDlgItem(IDCANCEL);
            if (cancel && cancel->IsWindowVisible() && cancel->IsWindowEnabled())
                session.ClickControl(*dialog, IDCANCEL);
            else
                session.KeyToFocus(VK_ESCAPE);
            m_last = nullptr;
        });
        m_timer.start();
    }
    std::vector<std::string> Take() {
        std::vector<std::string> titles;
        titles.swap(m_titles);
        return titles;
    }

private:
    QTimer m_timer;
    std::vector<std::string> m_titles;
    HWND m_last = nullptr;
};

bool HoldsAny(const std::string& text, std::initializer_list<const char*> parts) {
    for (const char* part : parts)
        if (text.find(part) != std::string::npos)
            return true;
    return false;
}

class Session12 : public EditorSessionTest {};

TEST_F(Session12, EveryRibbonCommandOnceOnADesignOfEveryKind) {
    // No program of the desktop opens documents or pages for this session: the help commands
    // meet a desktop that cannot open their manual.
    QTemporaryDir emptyPath;
    const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", emptyPath.path().toLocal8Bit().constData(), 1);

    sessions::DrawEveryKind(S());
    const int drawn = S().ObjectCount();
    ASSERT_EQ(drawn, 7);
    // Where the objects lie as drawn: the clicks that select one of them need them there.
    const auto shapes = [&] {
        std::vector<CRect> rects;
        for (int i = 0; i < S().ObjectCount(); ++i)
            rects.push_back(*S().Object(i)->GetShapeRect());
        return rects;
    };
    const std::vector<CRect> drawnShapes = shapes();
    const std::vector<RibbonCommand> commands = RibbonCommands(*S().Frame());
    ASSERT_GT(commands.size(), 100u);

    S().AllowMessages(true);
    DialogCanceller canceller(S());
    int given = 0, disabled = 0;
    std::string previous;
    for (const RibbonCommand& command : commands) {
        const std::string name = std::to_string(command.id) + " \"" + command.label + "\"";
        // A command that added or took objects is undone, as the user takes an edit back:
        // drawing the design again costs twenty times as much.
        if (S().ObjectCount() != drawn && S().IsCommandEnabled(ID_EDIT_UNDO))
            S().Step("undo " + previous + " before " + name, [&] { S().Command(ID_EDIT_UNDO); });
        // A command of a contextual tab is given with the object selected that shows the tab.
        const std::optional<CPoint> showing = ObjectShowing(S(), command.context);
        const bool selectOne = showing && !ContextShown(*S().Frame(), command.context);
        if (S().ObjectCount() != drawn || (selectOne && shapes() != drawnShapes)) {
            // The changed design is not kept: with the question's harmless answer (Cancel) the
            // new design would not begin and the next command would meet the old one.
            if (S().Document() && S().Document()->IsModified())
                S().AnswerMessage("Save changes", IDNO);
            S().Step("a new design before " + name, [&] { S().Command(ID_FILE_NEW); });
            if (!S().Check(S().ObjectCount() == 0, "no new design began before " + name))
                break;
            sessions::DrawEveryKind(S());
            if (!S().Check(S().ObjectCount() == drawn, "the design drawn again before " + name + " is not of every kind"))
                break;
        }
        if (selectOne)
            S().Step("select the object that shows the tab of " + name, [&] {
                S().ShowOnView(CRect(200, 200, 1800, 1700));
                S().ClickAt(kEmptyPage);
                if (const std::optional<CPoint> at = ObjectShowing(S(), command.context))
                    S().Click(S().View(), *at);
                S().Check(ContextShown(*S().Frame(), command.context), "the click showed no tab for " + name);
            });
        // A selection of everything that the last command kept is not made again: each new
        // selection redraws the view, the panes and the reference window.
        if (!showing && S().SelectionCount() != drawn)
            S().Step("select everything before " + name, [&] {
                if (S().IsCommandEnabled(ID_EDIT_SELECT_ALL))
                    S().Command(ID_EDIT_SELECT_ALL);
            });
        S().TakeMessages();
        if (!S().IsCommandEnabled(command.id)) {
            ++disabled;
            continue;
        }
        ++given;
        previous = name;
        S().Step("give " + name, [&] { S().Command(command.id); });
        const std::vector<std::string> messages = S().TakeMessages();
        for (const std::string& message : messages)
            for (const char* standIn : kStandInTexts)
                S().Check(message.find(standIn) == std::string::npos,
                          name + " showed a stand-in's message: \"" + message + "\"");
        if (const WaitingSeams::CSubsystem* waiting = WaitingSeams::ForCommand(command.id)) {
            const std::string told(WaitingSeams::MessageOf(*waiting).GetString());
            bool said = false;
            for (const std::string& message : messages)
                said = said || message == told;
            S().Check(said, name + " waits for a subsystem but did not say so");
        }
        if (command.id == ID_OPEN_MANUAL || command.id == ID_OPEN_MANUAL_CW) {
            bool said = false;
            for (const std::string& message : messages)
                said = said || HoldsAny(message, {"manual could not be opened"});
            S().Check(said, name + " opened nothing and said nothing");
        }
        canceller.Take();
        S().Step("end what " + name + " began", [&] {
            // A menu or gallery the command left open is closed with Escape, a window it opened
            // beside the view with its Close button.
            for (int i = 0; i < 4 && S().Frame()->GetRibbonBar().GetPopupCount() > 0; ++i)
                S().KeyToFocus(VK_ESCAPE);
            if (CImportDlg* import = S().Frame()->GetImportDialog())
                S().ClickControl(*import, IDCANCEL);
            if (CRealSimuOptDialog* options = S().Frame()->RealisticOptions())
                S().ClickControl(*options, IDCANCEL);
            // The reference window floats over the frame's top right, on a small screen over
            // the ribbon: its close box.
            if (CWnd* reference = S().Frame()->GetReferenceWindow())
                S().CloseBox(reference);
            // Enter ends the input of a text the command opened; Escape ends the view's tool.
            if (S().View() && S().View()->IsTextInputOpen())
                S().KeyToFocus(VK_RETURN);
            if (S().View() && CWnd::GetFocus() == S().View())
                S().KeyOnView(VK_ESCAPE);
            // Back to the select tool unless the command left it there: going back redraws the
            // view and the panes.
            const bool selecting = S().Frame()->GetFrameMode() == FrameModeSelect && S().View() &&
                                   S().View()->GetCurrentToolId() == TOOL_SELECT;
            if (!selecting && S().IsCommandEnabled(FrameIds::SelectGallery))
                S().ChooseGalleryItem(FrameIds::SelectGallery, 0);
            // Back to the stitch view: the realistic one is checked on its own and slow to paint
            // under the sanitizers.
            if (command.id != kStitchView && S().View() && S().View()->GetDisplayMode() != kStitchView - 8400 &&
                S().IsCommandEnabled(kStitchView))
                S().Command(kStitchView);
            // The print preview ends with its Close button.
            if (UiTest::ProgramSession::FindWindowBelow(S().Frame(), [](CWnd& window) {
                    return dynamic_cast<CPreviewView*>(&window) != nullptr;
                }))
                S().Command(AFX_ID_PREVIEW_CLOSE);
        });
        if (!S().Check(S().IsCommandEnabled(ID_FILE_NEW), name + " left the editor where a new design cannot be begun"))
            break;
    }
    ::setenv("PATH", savedPath.c_str(), 1);
    EXPECT_GT(given, 100) << disabled << " commands were disabled";
    EXPECT_EQ(S().FailureCount(), 0);
}

} // namespace everycommand
