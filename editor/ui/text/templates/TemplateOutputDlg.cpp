#include "editor/ui/text/templates/TemplateOutputDlg.h"

#include "editor/model/io/linkfolders/LinkFolders.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/system/Devices.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/Wnd.h"

#include <sys/stat.h>

#include <algorithm>

namespace {

// The file name part of a path.
CString OutputFileNameOf(const CString& path) {
    const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    return slash >= 0 ? path.Mid(slash + 1) : path;
}

} // namespace

BEGIN_MESSAGE_MAP(CTemplateOutputDlg, CDialog)
ON_BN_CLICKED(OutputId, &CTemplateOutputDlg::OnOutput)
ON_BN_CLICKED(BackId, &CTemplateOutputDlg::OnBack)
ON_BN_CLICKED(FinishId, &CTemplateOutputDlg::OnFinish)
ON_WM_PAINT()
END_MESSAGE_MAP()

CTemplateOutputDlg::CTemplateOutputDlg(CWnd* parent, ITemplateOutputHost& host)
    : CDialog(IDD, parent), m_Host(host) {}

void CTemplateOutputDlg::DoDataExchange(CDataExchange* exchange) {
    CDialog::DoDataExchange(exchange);
    DDX_Control(exchange, TargetComboId, m_TargetCombo);
}

BOOL CTemplateOutputDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (CWnd* cancel = GetDlgItem(IDCANCEL))
        cancel->EnableWindow(TRUE);
    m_Greyed.Enable(GetDlgItem(IDOK), FALSE, 9786);
    const std::pair<CBitmap*, UINT> bitmaps[] = {
        {&m_CardBitmap, CardBitmap}, {&m_LinkBitmap, LinkBitmap}, {&m_MachineBitmap, MachineBitmap}, {&m_DriveBitmap, DriveBitmap}};
    for (const auto& [bitmap, id] : bitmaps) {
        if (bitmap->GetSafeHandle())
            bitmap->DeleteObject();
        bitmap->LoadBitmap(id);
    }
    FillTargetCombo();
    if (m_TargetCombo.GetSafeHwnd() && m_TargetCombo.GetCount() > 0)
        m_TargetCombo.SetCurSel(0);
    return TRUE;
}

const CBitmap* CTemplateOutputDlg::TargetBitmap(UINT id) const {
    switch (id) {
    case CardBitmap: return &m_CardBitmap;
    case LinkBitmap: return &m_LinkBitmap;
    case MachineBitmap: return &m_MachineBitmap;
    default: return &m_DriveBitmap;
    }
}

std::vector<CTemplateOutputDlg::Target> CTemplateOutputDlg::ListOutputTargets() {
    const BOOL partner = m_Host.PartnerBrand();
    CreateLinkFolders(partner);
    const CString linkRoot = GetLinkFolder(partner);
    std::vector<Target> drives;
    BOOL linkMachine = FALSE;
    const CMountedDrives mounted = m_Host.Drives();
    for (const VolumeInfo& volume : mounted.Volumes()) {
        const CString root = DriveRootOf(volume);
        switch (GetDriveKind(mounted, root)) {
        case DRIVE_KIND_REMOVABLE:
        case DRIVE_KIND_USB: {
            const CString label =
                volume.label.empty() ? AfxLoadString(NoLabelText) : CString(volume.label.c_str());
            drives.push_back({DriveBitmap, "[" + root + "] " + label});
            break;
        }
        case DRIVE_KIND_MACHINE:
            drives.push_back({MachineBitmap, "[" + root + "] " + AfxLoadString(MachineText)});
            break;
        case DRIVE_KIND_MACHINE_READY: {
            // The machine's folder under the link folder, private to the user.
            const CString id = ReadM2PFile(root);
            if (!linkRoot.IsEmpty() && !id.IsEmpty())
                ::mkdir((linkRoot + id).GetString(), 0700);
            linkMachine = TRUE;
            break;
        }
        default:
            break;
        }
    }
    if (!linkMachine)
        linkMachine = m_Host.FindSimulatedLinkMachines();
    std::vector<Target> targets{{CardBitmap, AfxLoadString(CardText)}};
    if (linkMachine)
        targets.push_back({LinkBitmap, AfxLoadString(LinkText)});
    targets.insert(targets.end(), drives.begin(), drives.end());
    return targets;
}

void CTemplateOutputDlg::FillTargetCombo() {
    CBitmapPickerCombo* combo = m_TargetCombo.GetSafeHwnd() ? &m_TargetCombo : nullptr;
    if (!combo)
        return;
    combo->ShowWindow(SW_HIDE);
    combo->ResetContent();
    combo->ShowWindow(SW_SHOW);
    const BOOL cardRefused = m_Host.CardRefused();
    const BOOL linkRefused = m_Host.LinkRefused();
    for (const Target& target : ListOutputTargets()) {
        if ((target.bitmap == CardBitmap && cardRefused) || (target.bitmap == LinkBitmap && linkRefused))
            continue;
        combo->AddBitmap(TargetBitmap(target.bitmap), target.text);
    }
    m_Greyed.Enable(GetDlgItem(OutputId), combo->GetCount() > 0, 9787);
}

void CTemplateOutputDlg::RefreshTargets() {
    FillTargetCombo();
    if (m_TargetCombo.GetSafeHwnd() && m_TargetCombo.GetCount() > 0)
        m_TargetCombo.SetCurSel(0);
    Invalidate(TRUE);
}

void CTemplateOutputDlg::OnOutput() {
    const CString name = OutputFileNameOf(m_strTemplatePath);
    CComboBox* combo = m_TargetCombo.GetSafeHwnd() ? &m_TargetCombo : nullptr;
    const int selected = combo ? combo->GetCurSel() : -1;
    if (selected < 0)
        return;
    CString text;
    combo->GetLBText(selected, text);
    BOOL written = FALSE;
    if (text.Find(AfxLoadString(CardText).GetString()) >= 0) {
        written = m_Host.WriteToCard();
    } else if (text.Find(AfxLoadString(LinkText).GetString()) >= 0) {
        written = m_Host.SendToLink(name);
    } else if (const int open = text.Find('['); open >= 0) {
        const int close = text.Find(']', open + 1);
        if (close > open + 1)
            OutputToDrive(text.Mid(open + 1, close - open - 1), name);
        return;
    }
    if (written)
        m_Greyed.Enable(GetDlgItem(IDOK), TRUE, 0);
}

void CTemplateOutputDlg::OutputToDrive(const CString& root, const CString& fileName) {
    CString name = fileName;
    if (FileExistsInFolder(name, root.Left(root.GetLength() - 1))) {
        int choice = -1;
        if (!m_Host.AskExistingFile(this, name, choice))
            return;
        if (choice == 2) {
            name = MakeUniqueFileName(name, root);
            if (name.IsEmpty())
                return;
        } else if (choice != 0) {
            return;
        }
    }
    // The save writes a new file that takes the old one's place only when whole: a failed save
    // leaves the drive as it was, so there is nothing of ours to remove.
    if (!m_Host.SaveCopyAs(root + name))
        return;
    AfxMessageBox(9325, MB_OK | MB_ICONINFORMATION);
    m_Greyed.Enable(GetDlgItem(IDOK), TRUE, 0);
}

CRect CTemplateOutputDlg::PreviewRect() {
    CRect rect(10, 10, 200, 200);
    CWnd* finish = GetDlgItem(FinishId);
    CWnd* back = GetDlgItem(BackId);
    if (finish && back) {
        CRect f, b;
        finish->GetWindowRect(&f);
        back->GetWindowRect(&b);
        ScreenToClient(&f);
        ScreenToClient(&b);
        rect.right = std::max(rect.left + 1, int(f.left) - 15);
        rect.bottom = std::max(rect.top + 1, int(b.top) - 10);
    }
    return rect;
}

BOOL CTemplateOutputDlg::OnDeviceChange(UINT event, DWORD_PTR) {
    if (event == DBT_DEVICEARRIVAL || event == DBT_DEVICEREMOVECOMPLETE)
        RefreshTargets();
    return TRUE;
}

void CTemplateOutputDlg::OnPaint() {
    CPaintDC dc(this);
    const CRect preview = PreviewRect();
    dc.FillSolidRect(&preview, RGB(255, 255, 255));
    m_Host.DrawPreview(&dc, preview);
}

void CTemplateOutputDlg::OnOK() {
    EndDialog(IDOK);
}

void CTemplateOutputDlg::OnCancel() {
    EndDialog(IDCANCEL);
}

void CTemplateOutputDlg::OnBack() {
    EndDialog(BackId);
}

void CTemplateOutputDlg::OnFinish() {
    m_Host.FinishDesign();
    EndDialog(FinishId);
}
