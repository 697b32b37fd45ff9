// The stamp dialog's state and steps, apart from its window: the mode, the unit, the values as
// their fields show them, the current pattern and the pattern list. The window binds its controls
// to this; the tools reach the open dialog through it.
#pragma once

#include "editor/ui/dialogs/stamp/StampDialogHost.h"
#include "editor/ui/dialogs/stamp/StpAttrDlgRules.h"

#include "stitch/patterns/TilePat.h"

#include "platform/core/strings/String.h"

#include <vector>

class CStpAttrDlgCore : public IStampToolDialog {
public:
    static constexpr int kPlacing = 0;
    static constexpr int kEditing = 1;
    // The fields, by their control ids.
    static constexpr int kWidthEdit = 7015;
    static constexpr int kHeightEdit = 7012;
    static constexpr int kAngleEdit = 1678;

    // Takes pattern and values from the tool of the mode and the unit from the host.
    CStpAttrDlgCore(int mode, IStampDialogHost& host);

    // IStampToolDialog
    BOOL ValidateData(BOOL force, BOOL save) override;
    void GetStampValues(CTilePat& pattern, int& width, int& height, int& angle) override;
    void UpdateFromView() override;

    void SetMode(int mode);
    void SetUnit(int unit);
    void PassValuesToSetTool();
    // The user types into a field.
    void EditField(int id, const CString& text);
    // A spin step of delta positions on the field's spin.
    void SpinField(int id, int delta);
    // The dial was turned.
    void DialTurned(int angle);
    // Apply (editing mode); the Enter key.
    void Apply();
    void PressEnter();
    // Close: FALSE while a value is refused.
    BOOL Close();

    // The pattern list: read the folder (or the working folder when it cannot be entered), lay
    // the list out for its area, select a cell, scroll.
    void ReadFolder(const CString& folder);
    void LayoutPatternList();
    void SelectCurrentPattern();
    BOOL SelectPatternAt(int x, int y);
    // Line up 0, line down 1, page up 2, page down 3, thumb position 4 (with the position).
    void Scroll(int code, int position = 0);
    void Wheel(int delta);

    CString FieldText(int id) const;
    BOOL ValuesEnabled() const { return m_CurrentPattern.GetSize() > 0; }

    IStampDialogHost& m_Host;
    int m_nMode;
    int m_nUnit = StampDlgRules::kUnitMillimetres;
    // The largest width and height the program takes, in design units.
    int m_nMaxUnits = StampDlgRules::kMaxSizeUnits;
    StampDlgRules::SizeValue m_Width, m_Height;
    int m_nAngle = 0;
    CString m_strWidth, m_strHeight, m_strAngle;
    CTilePat m_CurrentPattern;
    BOOL m_bApplyEnabled = FALSE;
    BOOL m_bBusy = FALSE;
    // The field and range text of the last refusal; empty after an accepted exchange.
    int m_nRefusedField = 0;
    CString m_strRefusal;

    CString m_strFolder;
    std::vector<CString> m_Names;
    std::vector<CTilePat> m_Patterns;
    int m_nSelected = -1;
    std::vector<int> m_Rows;
    int m_nFirstRow = 0;
    int m_nAreaWidth = 250;
    int m_nAreaHeight = 300;
    BOOL m_bScrollBar = FALSE;

private:
    void Defaults();
    void WriteFields();
    void Changed();
};
