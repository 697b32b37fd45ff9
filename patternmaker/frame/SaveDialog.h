// CFSSaveDlg: the pattern maker's save dialog: the file dialog with the size of the tile (fill
// pattern) or of the motif in millimetres or inches below it. The size keeps its precise value
// across unit changes, so that switching back and forth does not add up the truncation of what is
// shown; numbers are read and written with a decimal point whatever the user's locale.
#pragma once

#include "platform/ui/commondialogs/FileDialog.h"

#include <optional>

class CFSSaveDlg : public CFileDialog {
public:
    static constexpr UINT kTemplate = 1120;
    static constexpr int kValueField = 1122;
    static constexpr int kMillimetres = 1123;
    static constexpr int kInches = 1124;

    CFSSaveDlg(LPCTSTR extension, LPCTSTR fileName, LPCTSTR filter, CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    // "%3.1f" for millimetres, "%2.2f" for inches, with a decimal point.
    static CString FormatValue(double value, int unit);
    // A number with an optional sign and a decimal point (or comma), blanks around; nothing else.
    static std::optional<double> ParseValue(const CString& text);
    // The value truncated to the unit's shown digits.
    static double Shown(double precise, int unit);

    WORD m_wSizeMM = 0;
    WORD m_wSizeInch = 0;
    double m_dMinMM = 0, m_dMaxMM = 0, m_dMinInch = 0, m_dMaxInch = 0;
    int m_nUnit = 0;
    double m_dValue = 0;
    double m_dPrecise = 0;
    double m_dMin = 0, m_dMax = 0;

protected:
    BOOL OnFileNameOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnUnit(int unit);

private:
    void Refill();
};
