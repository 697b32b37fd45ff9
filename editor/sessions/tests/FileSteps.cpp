/*
 * Drives the editor's file dialogs through a CEditorSession with typed names, clicks, wheel turns
 * and keys, and reads results back for tests to compare. Helpers that answer a dialog opened by a
 * command or button first hand a handler to OnNextDialog and only then trigger the opening.
 * ShowImportFolder returns the import dialog that ImportFromList takes. Expectations go through
 * the session's Check, and a failed one mostly ends the helper early. The last functions read the
 * document's stitches, their colors and raw file bytes without touching the user interface.
 */
#include "editor/sessions/tests/FileSteps.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/ui/frame/mainframe/MainFrame.h"
#include "editor/ui/io/ImportDlg.h"

#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/ListCtrl.h"
#include "platform/ui/controls/TreeCtrl.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Keys.h"

#include <QImage>
#include <QString>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>

namespace filesteps {

namespace {

// The folder browser's tree.
constexpr int kFolderTree = 0x3741;
// The import dialog's folder browse button.
constexpr int kImportBrowse = 7010;

// Empty names are dropped, so leading, doubled and trailing slashes do not matter: "/a//b/" gives
// "a" and "b", and "/" gives nothing.
std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> names;
    std::string name;
    for (char c : path) {
        if (c == '/') {
            if (!name.empty())
                names.push_back(name);
            name.clear();
        } else {
            name.push_back(c);
        }
    }
    // The last name has no slash after it to push it.
    if (!name.empty())
        names.push_back(name);
    return names;
}

// The rectangle brought into the window's client area with the mouse wheel over the window, as
// the user scrolls a list to an item; false when it does not come into view.
bool WheelIntoView(CEditorSession& s, CWnd& window, const std::function<CRect()>& rect) {
    // The rectangle is asked for afresh on every pass because each notch moves it. The limit of
    // 100 notches ends the loop even if the window keeps scrolling.
    for (int notch = 0; notch < 100; ++notch) {
        CRect client;
        window.GetClientRect(&client);
        const CRect r = rect();
        // Only the vertical extent counts, and the whole height must be inside the client area.
        if (r.top >= client.top && r.bottom <= client.bottom)
            return true;
        const CPoint before = r.TopLeft();
        // 120 is one wheel notch in Windows; positive scrolls up, towards an item above the client
        // area, and negative scrolls down.
        s.Wheel(&window, client.CenterPoint(), r.top < client.top ? 120 : -120);
        // A notch that moves nothing means the window cannot scroll further that way, so more
        // notches would not help.
        if (rect().TopLeft() == before)
            return false;
    }
    return false;
}

// The item is clicked as the user clicks its text.
void ClickItem(CEditorSession& s, CTreeCtrl& tree, HTREEITEM item) {
    // TRUE limits the rectangle to the item's text instead of the full line. It is a lambda
    // because the position has to be read again after scrolling.
    const auto text = [&] {
        CRect r;
        tree.GetItemRect(item, &r, TRUE);
        return r;
    };
    if (!s.Check(WheelIntoView(s, tree, text), "the folder tree does not scroll to the folder " +
                                                   std::string(tree.GetItemText(item).GetString())))
        return;
    s.Click(&tree, text().CenterPoint());
}

} // namespace

// The entries keep the box's order, so an index into the result is also an index into the box.
// Without a type box the result is empty.
std::vector<std::string> TypesOf(CWnd& dialog) {
    std::vector<std::string> types;
    auto* box = static_cast<CComboBox*>(dialog.GetDlgItem(kTypeBox));
    for (int i = 0; box && i < box->GetCount(); ++i) {
        CString text;
        box->GetLBText(i, text);
        types.push_back(text.GetString());
    }
    return types;
}

void TypeNameAndOk(CEditorSession& s, CWnd& dialog, const std::string& path) {
    s.TypeIntoControl(dialog, kNameBox, path.c_str());
    s.ClickControl(dialog, IDOK);
}

void ChooseTypeAndName(CEditorSession& s, CWnd& dialog, int typeIndex, const std::string& path) {
    const std::vector<std::string> types = TypesOf(dialog);
    // With three types, 0 to 2 pass while -1 and 3 fail; on failure neither a name is typed nor OK
    // clicked.
    if (!s.Check(typeIndex >= 0 && typeIndex < int(types.size()),
                 "the type box has no type " + std::to_string(typeIndex)))
        return;
    s.ChooseControlItem(dialog, kTypeBox, types[size_t(typeIndex)]);
    auto* box = static_cast<CComboBox*>(dialog.GetDlgItem(kTypeBox));
    // The choice above goes by text, so the index is compared as well: two entries with equal text
    // would otherwise be indistinguishable.
    s.Check(box && box->GetCurSel() == typeIndex, "the type box does not show type " + std::to_string(typeIndex));
    TypeNameAndOk(s, dialog, path);
}

void OpenThroughDialog(CEditorSession& s, const std::string& path) {
    // The path is captured by value, so the handler holds its own copy.
    s.OnNextDialog([&s, path](CWnd& dialog) { TypeNameAndOk(s, dialog, path); });
    s.Command(kOpenCommand);
}

void SaveAsThroughDialog(CEditorSession& s, int typeIndex, const std::string& path) {
    s.OnNextDialog([&s, typeIndex, path](CWnd& dialog) { ChooseTypeAndName(s, dialog, typeIndex, path); });
    s.Command(kSaveAsCommand);
}

std::vector<std::string> OfferedTypes(CEditorSession& s, UINT command) {
    std::vector<std::string> types;
    // The handler fills the local list by reference, so it has to run before Command returns.
    // Cancel closes the dialog without choosing a file.
    s.OnNextDialog([&](CWnd& dialog) {
        types = TypesOf(dialog);
        s.ClickControl(dialog, IDCANCEL);
    });
    s.Command(command);
    return types;
}

std::string ImportPicture(CEditorSession& s, const QImage& picture, const std::string& name) {
    std::filesystem::create_directories(s.DocumentsFolder());
    const std::string path = s.DocumentsFolder() + "/" + name;
    // QImage takes the format from the suffix of the name, so the name needs one that Qt can
    // write.
    picture.save(QString::fromStdString(path));
    s.Step("File > picture: " + name, [&] {
        s.OnNextDialog([&](CWnd& dialog) { TypeNameAndOk(s, dialog, path); });
        s.Command(kImportPictureCommand);
    });
    return path;
}

// Returns null only when the dialog did not open. A failed check while browsing still returns the
// dialog, so the caller cannot tell from the pointer that the folder was reached.
CImportDlg* ShowImportFolder(CEditorSession& s, const std::string& folder) {
    s.Command(kImportFolderPage);
    CImportDlg* dialog = s.Frame() ? s.Frame()->GetImportDialog() : nullptr;
    if (!s.Check(dialog && dialog->GetSafeHwnd(), "the import dialog did not open"))
        return nullptr;
    // The folder, from the home folder down, in the browser's tree.
    const std::string home = s.HomeFolder();
    s.Check(folder.rfind(home, 0) == 0, "the folder is not below the session's home");
    // With home "/h/u" and folder "/h/u/a/b", the remainder "/a/b" gives the names "a" and "b".
    const std::vector<std::string> names = Split(folder.substr(home.size()));
    s.OnNextDialog([&s, home, names](CWnd& browser) {
        auto* tree = static_cast<CTreeCtrl*>(browser.GetDlgItem(kFolderTree));
        if (!s.Check(tree != nullptr, "the folder browser has no tree"))
            return;
        HTREEITEM at = nullptr;
        for (HTREEITEM root = tree->GetRootItem(); root && !at; root = tree->GetNextSiblingItem(root))
            if (tree->GetItemText(root) == CString(home.c_str()))
                at = root;
        if (!s.Check(at != nullptr, "the tree does not show the home folder"))
            return;
        // Each pass opens the current folder and then looks for the next name among its children.
        // For "a" and "b" it opens home, finds "a", opens "a" and finds "b".
        for (const std::string& name : names) {
            ClickItem(s, *tree, at);
            // The right arrow expands a collapsed item. The search below starts from the item's
            // handle, not the selection, so it does not matter if the key moves the selection.
            s.Key(tree, VK_RIGHT);
            HTREEITEM next = nullptr;
            for (HTREEITEM child = tree->GetChildItem(at); child && !next; child = tree->GetNextSiblingItem(child))
                if (tree->GetItemText(child) == CString(name.c_str()))
                    next = child;
            if (!s.Check(next != nullptr, "the tree does not show the folder " + name))
                return;
            at = next;
        }
        // The loop clicks only the parents, so the target itself still needs a click. With no
        // names this is the home folder.
        ClickItem(s, *tree, at);
        s.ClickControl(browser, IDOK);
    });
    s.ClickControl(*dialog, kImportBrowse);
    return dialog;
}

void ImportFromList(CEditorSession& s, CImportDlg& dialog, const std::string& name) {
    CListCtrl& list = dialog.m_List;
    int row = -1;
    // The search stops at the first row whose first column equals the name exactly.
    for (int i = 0; i < list.GetItemCount() && row < 0; ++i)
        if (list.GetItemText(i, 0) == CString(name.c_str()))
            row = i;
    if (!s.Check(row >= 0, "the import dialog does not list " + name))
        return;
    const auto cell = [&] {
        CRect r;
        list.GetItemRect(row, &r, LVIR_BOUNDS);
        return r;
    };
    if (!s.Check(WheelIntoView(s, list, cell), "the import dialog's list does not scroll to " + name))
        return;
    s.Click(&list, cell().CenterPoint());
    s.ClickControl(dialog, IDOK);
}

// Without a document the result is an empty CSew.
CSew DesignStitches(CEditorSession& s) {
    CSew sew;
    if (CHoopdeskDoc* document = s.Document()) {
        int allIncluded = 1;
        document->ObjectsToStitches(document->GetSewOrderList(), &sew, &allIncluded, TRUE);
    }
    return sew;
}

// One entry per color index, in order; equal colors are not merged. GetColor's second result is
// not used.
std::vector<UINT> ColorBlocks(const CSew& sew) {
    std::vector<UINT> colors;
    for (int i = 0; i < sew.GetColorCount(); ++i) {
        int first = 0;
        colors.push_back(sew.GetColor(i, &first));
    }
    return colors;
}

// Binary mode keeps Windows from translating line ends, and the stream buffer iterators do not
// skip whitespace, so the bytes come back unchanged. A file that cannot be opened gives an empty
// vector, just like an empty file.
std::vector<unsigned char> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace filesteps
