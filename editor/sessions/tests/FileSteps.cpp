#include "editor/sessions/tests/FileSteps.h"

#include "editor/document/HoopdeskDoc.h"
#include "editor/frame/mainframe/MainFrame.h"
#include "editor/io/ui/ImportDlg.h"

#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/ListCtrl.h"
#include "platform/ui/controls/TreeCtrl.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/testing/UiTest.h"

#include <QImage>
#include <QString>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace filesteps {

namespace {

// The folder browser's tree.
constexpr int kFolderTree = 0x3741;
// The import dialog's folder browse button.
constexpr int kImportBrowse = 7010;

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
    if (!name.empty())
        names.push_back(name);
    return names;
}

// The item is clicked as the user clicks its text.
void ClickItem(CEditorSession& s, CTreeCtrl& tree, HTREEITEM item) {
    tree.EnsureVisible(item);
    CRect text;
    tree.GetItemRect(item, &text, TRUE);
    s.Click(&tree, text.CenterPoint());
}

} // namespace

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
    CWnd* name = dialog.GetDlgItem(kNameBox);
    if (!s.Check(name != nullptr, "the file dialog has no name box"))
        return;
    name->SetWindowText("");
    name->SetFocus();
    UiTest::Type(name, path.c_str());
    UiTest::ProcessEvents();
    s.ClickControl(dialog, IDOK);
}

void ChooseTypeAndName(CEditorSession& s, CWnd& dialog, int typeIndex, const std::string& path) {
    CWnd* types = dialog.GetDlgItem(kTypeBox);
    if (!s.Check(types != nullptr, "the file dialog has no type box"))
        return;
    types->SetFocus();
    UiTest::Key(types, VK_HOME);
    for (int i = 0; i < typeIndex; ++i)
        UiTest::Key(types, VK_DOWN);
    UiTest::ProcessEvents();
    s.Check(static_cast<CComboBox*>(types)->GetCurSel() == typeIndex,
            "the type box does not show type " + std::to_string(typeIndex));
    TypeNameAndOk(s, dialog, path);
}

void OpenThroughDialog(CEditorSession& s, const std::string& path) {
    s.OnNextDialog([&s, path](CWnd& dialog) { TypeNameAndOk(s, dialog, path); });
    s.Command(kOpenCommand);
}

void SaveAsThroughDialog(CEditorSession& s, int typeIndex, const std::string& path) {
    s.OnNextDialog([&s, typeIndex, path](CWnd& dialog) { ChooseTypeAndName(s, dialog, typeIndex, path); });
    s.Command(kSaveAsCommand);
}

std::vector<std::string> OfferedTypes(CEditorSession& s, UINT command) {
    std::vector<std::string> types;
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
    picture.save(QString::fromStdString(path));
    s.Step("File > picture: " + name, [&] {
        s.OnNextDialog([&](CWnd& dialog) { TypeNameAndOk(s, dialog, path); });
        s.Command(kImportPictureCommand);
    });
    return path;
}

CImportDlg* ShowImportFolder(CEditorSession& s, const std::string& folder) {
    s.Command(kImportFolderPage);
    CImportDlg* dialog = s.Frame() ? s.Frame()->GetImportDialog() : nullptr;
    if (!s.Check(dialog && dialog->GetSafeHwnd(), "the import dialog did not open"))
        return nullptr;
    // The folder, from the home folder down, in the browser's tree.
    const std::string home = s.HomeFolder();
    s.Check(folder.rfind(home, 0) == 0, "the folder is not below the session's home");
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
        for (const std::string& name : names) {
            ClickItem(s, *tree, at);
            UiTest::Key(tree, VK_RIGHT);
            UiTest::ProcessEvents();
            HTREEITEM next = nullptr;
            for (HTREEITEM child = tree->GetChildItem(at); child && !next; child = tree->GetNextSiblingItem(child))
                if (tree->GetItemText(child) == CString(name.c_str()))
                    next = child;
            if (!s.Check(next != nullptr, "the tree does not show the folder " + name))
                return;
            at = next;
        }
        ClickItem(s, *tree, at);
        s.ClickControl(browser, IDOK);
    });
    s.ClickControl(*dialog, kImportBrowse);
    return dialog;
}

void ImportFromList(CEditorSession& s, CImportDlg& dialog, const std::string& name) {
    CListCtrl& list = dialog.m_List;
    int row = -1;
    for (int i = 0; i < list.GetItemCount() && row < 0; ++i)
        if (list.GetItemText(i, 0) == CString(name.c_str()))
            row = i;
    if (!s.Check(row >= 0, "the import dialog does not list " + name))
        return;
    list.EnsureVisible(row, FALSE);
    CRect cell;
    list.GetItemRect(row, &cell, LVIR_BOUNDS);
    s.Click(&list, cell.CenterPoint());
    s.ClickControl(dialog, IDOK);
}

CSew DesignStitches(CEditorSession& s) {
    CSew sew;
    if (CHoopdeskDoc* document = s.Document()) {
        int allIncluded = 1;
        document->ObjectsToStitches(document->GetSewOrderList(), &sew, &allIncluded, TRUE);
    }
    return sew;
}

std::vector<UINT> ColorBlocks(const CSew& sew) {
    std::vector<UINT> colors;
    for (int i = 0; i < sew.GetColorCount(); ++i) {
        int first = 0;
        colors.push_back(sew.GetColor(i, &first));
    }
    return colors;
}

std::vector<unsigned char> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace filesteps
