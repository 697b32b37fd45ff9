#include "platform/ui/commondialogs/FolderBrowser.h"

#include "platform/ui/commondialogs/internal/CommonDialogs.h"
#include "platform/ui/controls/TreeCtrl.h"
#include "platform/ui/dialogs/Dialog.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/dialogs/internal/DialogBuilder.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/windows/Styles.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <cstdlib>
#include <cstring>
#include <map>

// An item list of the layer: one folder, by its path in the system's form.
struct ITEMIDLIST {
    USHORT cb;    // the bytes of the path, its NUL included
    char path[1]; // UTF-8
};

namespace {

constexpr int kTitle = 0x3742;
constexpr int kStatus = 0x3743;
constexpr int kTree = 0x3741;

PIDLIST_ABSOLUTE MakeItem(const QString& path) {
    const QByteArray bytes = path.toUtf8();
    if (bytes.size() + 1 > 0xFFFF)
        return nullptr;
    auto* item = static_cast<ITEMIDLIST*>(std::malloc(sizeof(ITEMIDLIST) + size_t(bytes.size())));
    if (!item)
        return nullptr;
    item->cb = USHORT(bytes.size() + 1);
    std::memcpy(item->path, bytes.constData(), size_t(bytes.size()) + 1);
    return item;
}

QString ItemPath(PCIDLIST_ABSOLUTE item) {
    return item ? QString::fromUtf8(item->path, qsizetype(item->cb) - 1) : QString();
}

bool HasFolders(const QString& path) {
    QDirIterator it(path, QDir::Dirs | QDir::NoDotAndDotDot);
    return it.hasNext();
}

class FolderBrowserWindow : public CDialog {
public:
    explicit FolderBrowserWindow(BROWSEINFO& info) : m_info(info) {}
    ~FolderBrowserWindow() override {
        if (m_hWnd)
            DestroyWindow();
    }

    QString Chosen() const { return m_chosen; }

    BOOL OnInitDialog() override {
        SetDlgItemText(kTitle, m_info.lpszTitle ? m_info.lpszTitle : "");
        if (!(m_info.ulFlags & BIF_STATUSTEXT))
            GetDlgItem(kStatus)->ShowWindow(SW_HIDE);
        m_tree = static_cast<CTreeCtrl*>(GetDlgItem(kTree));
        if (m_info.pidlRoot) {
            AddRoot(ItemPath(m_info.pidlRoot));
        } else {
            AddRoot(QDir::homePath());
            AddRoot(QDir::rootPath());
        }
        if (HTREEITEM first = m_tree->GetRootItem())
            m_tree->SelectItem(first);
        if (m_info.lpfn)
            m_info.lpfn(m_hWnd, BFFM_INITIALIZED, 0, m_info.lParam);
        GotoDlgCtrl(m_tree);
        return FALSE;
    }

    void OnOK() override {
        const auto it = m_nodes.find(m_tree->GetSelectedItem());
        if (it == m_nodes.end())
            return;
        const QString path = it->second.path;
        const std::optional<CString> held = CommonDialogs::ToProgram(path);
        if (!held || held->GetLength() >= MAX_PATH) {
            CommonDialogs::Tell(this, CommonDialogs::kFolderNotHeld, path, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        m_chosen = path;
        EndDialog(IDOK);
    }

protected:
    afx_msg void OnExpanding(NMHDR* header, LRESULT*) {
        Fill(reinterpret_cast<NMTREEVIEW*>(header)->itemNew.hItem);
    }

    afx_msg void OnSelected(NMHDR* header, LRESULT*) {
        const auto it = m_nodes.find(reinterpret_cast<NMTREEVIEW*>(header)->itemNew.hItem);
        if (it == m_nodes.end() || !m_info.lpfn)
            return;
        PIDLIST_ABSOLUTE item = MakeItem(it->second.path);
        m_info.lpfn(m_hWnd, BFFM_SELCHANGED, reinterpret_cast<LPARAM>(item), m_info.lParam);
        CoTaskMemFree(item);
    }

    afx_msg LRESULT OnSetSelection(WPARAM byPath, LPARAM where) {
        return Select(Where(byPath, where), false) ? TRUE : FALSE;
    }

    afx_msg LRESULT OnSetExpanded(WPARAM byPath, LPARAM where) {
        return Select(Where(byPath, where), true) ? TRUE : FALSE;
    }

    afx_msg LRESULT OnSetStatusText(WPARAM, LPARAM text) {
        SetDlgItemText(kStatus, text ? reinterpret_cast<LPCTSTR>(text) : "");
        return 0;
    }

    afx_msg LRESULT OnEnableOk(WPARAM, LPARAM enable) {
        GetDlgItem(IDOK)->EnableWindow(enable ? TRUE : FALSE);
        return 0;
    }

    afx_msg LRESULT OnSetOkText(WPARAM, LPARAM text) {
        if (text)
            SetDlgItemText(IDOK, reinterpret_cast<LPCTSTR>(text));
        return 0;
    }

    DECLARE_MESSAGE_MAP()

private:
    struct Node {
        QString path;
        bool filled = false;
    };

    static QString Where(WPARAM byPath, LPARAM where) {
        if (!where)
            return QString();
        if (!byPath)
            return ItemPath(reinterpret_cast<PCIDLIST_ABSOLUTE>(where));
        QString path = CommonDialogs::ToSystem(reinterpret_cast<LPCTSTR>(where));
        path.replace(QLatin1Char('\\'), QLatin1Char('/'));
        return path;
    }

    HTREEITEM Insert(const QString& text, const QString& path, HTREEITEM parent) {
        TVINSERTSTRUCT insert{};
        insert.hParent = parent;
        insert.hInsertAfter = TVI_LAST();
        const CString shown = CommonDialogs::ShownName(text);
        insert.item.mask = TVIF_TEXT | TVIF_CHILDREN;
        insert.item.pszText = const_cast<LPTSTR>(shown.GetString());
        insert.item.cChildren = HasFolders(path) ? 1 : 0;
        HTREEITEM item = m_tree->InsertItem(&insert);
        if (item)
            m_nodes[item] = Node{path, false};
        return item;
    }

    void AddRoot(const QString& path) {
        const QString clean = QDir::cleanPath(QDir(path).absolutePath());
        if (QFileInfo(clean).isDir())
            Insert(clean, clean, TVI_ROOT());
    }

    // The item's sub-folders, listed the first time it opens.
    void Fill(HTREEITEM item) {
        const auto it = m_nodes.find(item);
        if (it == m_nodes.end() || it->second.filled)
            return;
        it->second.filled = true;
        const QString path = it->second.path;
        const QDir dir(path);
        for (const QFileInfo& info :
             dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
            Insert(info.fileName(), QDir::cleanPath(info.absoluteFilePath()), item);
    }

    // Opens the tree down to the folder and selects it; false when it is not in the tree.
    bool Select(const QString& wanted, bool expand) {
        if (wanted.isEmpty() || !QFileInfo(wanted).isDir())
            return false;
        const QString path = QDir::cleanPath(QDir(wanted).absolutePath());
        // The deepest root that holds the folder.
        HTREEITEM at = nullptr;
        int best = -1;
        for (HTREEITEM root = m_tree->GetRootItem(); root; root = m_tree->GetNextSiblingItem(root)) {
            const QString top = m_nodes[root].path;
            const bool holds =
                path == top || top == QLatin1String("/") || path.startsWith(top + QLatin1Char('/'));
            if (holds && top.size() > best) {
                best = int(top.size());
                at = root;
            }
        }
        if (!at)
            return false;
        const QString top = m_nodes[at].path;
        const QStringList names = path.mid(top.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
        for (const QString& name : names) {
            Fill(at);
            m_tree->Expand(at, TVE_EXPAND);
            HTREEITEM next = nullptr;
            for (HTREEITEM child = m_tree->GetChildItem(at); child; child = m_tree->GetNextSiblingItem(child))
                if (QFileInfo(m_nodes[child].path).fileName() == name) {
                    next = child;
                    break;
                }
            if (!next)
                return false;
            at = next;
        }
        if (expand) {
            Fill(at);
            m_tree->Expand(at, TVE_EXPAND);
        }
        m_tree->SelectItem(at);
        m_tree->EnsureVisible(at);
        return true;
    }

    BROWSEINFO& m_info;
    CTreeCtrl* m_tree = nullptr;
    std::map<HTREEITEM, Node> m_nodes;
    QString m_chosen;
};

BEGIN_MESSAGE_MAP(FolderBrowserWindow, CDialog)
ON_NOTIFY(TVN_ITEMEXPANDING, kTree, &FolderBrowserWindow::OnExpanding)
ON_NOTIFY(TVN_SELCHANGED, kTree, &FolderBrowserWindow::OnSelected)
ON_MESSAGE(BFFM_SETSELECTION, &FolderBrowserWindow::OnSetSelection)
ON_MESSAGE(BFFM_SETEXPANDED, &FolderBrowserWindow::OnSetExpanded)
ON_MESSAGE(BFFM_SETSTATUSTEXT, &FolderBrowserWindow::OnSetStatusText)
ON_MESSAGE(BFFM_ENABLEOK, &FolderBrowserWindow::OnEnableOk)
ON_MESSAGE(BFFM_SETOKTEXT, &FolderBrowserWindow::OnSetOkText)
END_MESSAGE_MAP()

} // namespace

PIDLIST_ABSOLUTE SHBrowseForFolder(LPBROWSEINFO info) {
    if (!info)
        return nullptr;
    const Res::Dialog* layout = CommonDialogs::OwnLayout(CommonDialogs::kFolderLayout);
    if (!layout)
        return nullptr;
    FolderBrowserWindow browser(*info);
    if (DialogBuilder::RunModal(&browser, *layout, CWnd::FromHandle(info->hwndOwner)) != IDOK)
        return nullptr;
    const QString chosen = browser.Chosen();
    if (info->pszDisplayName) {
        const QString name = chosen == QLatin1String("/") ? chosen : QFileInfo(chosen).fileName();
        const CString shown = CommonDialogs::ToProgram(name).value_or(CString());
        std::strncpy(info->pszDisplayName, shown.GetString(), MAX_PATH - 1);
        info->pszDisplayName[MAX_PATH - 1] = '\0';
    }
    return MakeItem(chosen);
}

BOOL SHGetPathFromIDList(PCIDLIST_ABSOLUTE item, LPTSTR path) {
    if (!path)
        return FALSE;
    *path = '\0';
    if (!item)
        return FALSE;
    const std::optional<CString> held = CommonDialogs::ToProgram(ItemPath(item));
    if (!held || held->GetLength() >= MAX_PATH)
        return FALSE;
    std::memcpy(path, held->GetString(), size_t(held->GetLength()) + 1);
    return TRUE;
}

PIDLIST_ABSOLUTE ILCreateFromPath(LPCTSTR path) {
    if (!path || !*path)
        return nullptr;
    QString folder = CommonDialogs::ToSystem(path);
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!QFileInfo(folder).isDir())
        return nullptr;
    return MakeItem(QDir::cleanPath(QDir(folder).absolutePath()));
}

void ILFree(ITEMIDLIST* item) {
    CoTaskMemFree(item);
}

void CoTaskMemFree(void* memory) {
    std::free(memory);
}
