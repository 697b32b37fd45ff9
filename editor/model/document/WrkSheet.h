// CWrkSheet: the design page. The sewing field of a hoop of the hoop table or of a user hoop, or a
// custom page larger than any hoop that is sewn in several hoopings of one smaller, partial hoop.
// It keeps the page settings, derives the page rectangle, the rectangles of multi-position hoops
// and the tiles of custom pages, divides a design into hoop parts, answers the hoop tests and
// draws the page. Design units: tenths of a millimetre, y down, the page centred at (1000, 1000);
// hoop and page sizes are whole millimetres.
#pragma once

#include "editor/model/services/UserHoopInfo.h"

#include "platform/core/collections/Array.h"
#include "platform/core/base/Point.h"
#include "platform/core/base/Rect.h"
#include "platform/core/strings/String.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class CDC;
class CSew;

// The editing view as the page drawing sees it.
class IPageView {
public:
    virtual ~IPageView() = default;
    // The client area in design coordinates.
    virtual CRect GetClientRectInDesign() const = 0;
};

// What the page needs of the document, the frame and the sewing-order window.
class IWrkSheetHost {
public:
    virtual ~IWrkSheetHost() = default;
    // The frame's active view; nullptr when there is no main window.
    virtual const IPageView* GetActiveView() const = 0;
    // The part the document shows alone (printing, design property), -1 for the whole design.
    virtual int GetCurrentPart() const = 0;
    // The hooping (0 to 2) of a part of a multi-position hoop, and the tile of a part of a custom
    // page or of hoop 19.
    virtual int GetPartPosition(int part) const = 0;
    virtual int GetPartTileIndex(int part) const = 0;
    // Tells the sewing-order window, when there is one, whether the page is single-needle.
    virtual void SetSingleNeedlePage(BOOL singleNeedle) = 0;
};

class CWrkSheet {
public:
    static constexpr const char* kUserHoopFile = "Settings\\uhi.txt";

    // Reads the user hoops from the user hoop file under the installation folder (none when the
    // folder is empty or the file cannot be read). The host stays the caller's and may be null.
    explicit CWrkSheet(const char* installFolder = nullptr, IWrkSheetHost* host = nullptr);
    virtual ~CWrkSheet() = default;

    // Validates and stores every setting; a setting that does not fit becomes its family's
    // default. The only way the settings change.
    void SetSheet(int custom, int sheetId, UserHoopInfo userHoop, int rotate, int customWidth,
                  int customHeight, int partialHoopId, float overlap, int bkColor, int pgColor);
    void GetSheet(int* custom, int* sheetId, UserHoopInfo* userHoop, int* rotate, CSize* customSize,
                  int* partialHoopId, float* overlap, int* bkColor, int* pgColor) const;

    // Copies of the user hoops, and the user hoops replaced by copies.
    std::vector<UserHoopInfo> GetUserHoops() const { return m_UserHoops; }
    void SetUserHoops(std::vector<UserHoopInfo> hoops) { m_UserHoops = std::move(hoops); }
    // The user hoop file's records: valid ones in file order.
    static std::vector<UserHoopInfo> ReadUserHoops(const char* path);
    // FALSE, with the record reset, for sides outside 40..1000 mm, inch values that do not agree
    // with the millimetres, or a comment longer than 20 characters.
    static BOOL ValidateUserHoop(UserHoopInfo* hoop);
    // The user's hoop file: "Settings/uhi.txt" in the user's data folder (empty for no folder).
    static std::string UserHoopFilePath(const CString& userDataFolder);
    // The steps of writing the file that can fail: each line written, the close, the rename.
    enum class UserHoopWriteStep { Line, Close, Rename };
    // Rewrites the user hoop file whole, through the atomic writer (the Settings folder made
    // 0700 when missing): two lines a hoop, CR LF. 0, or the error number of the first step that
    // failed, with the old file as it was. The fault hook, for tests, answers an error number for
    // a step to fail it (0 to go on).
    static int WriteUserHoops(const std::string& path, const std::vector<UserHoopInfo>& hoops,
                              const std::function<int(UserHoopWriteStep)>& fault = {});

    CRect GetSheetRect() const { return m_SheetRect; }
    int GetCardFlag() const { return m_nCardFlag; }
    // The hoop's sewing field in mm: a custom page's partial hoop, a user hoop's sides, or a table
    // hoop (turned with the page).
    CSize GetSheetSize() const;
    CSize GetPartialHoopSize() const;

    // The three hoopings of hoop 12 or 13 (top-left, centre, bottom-right); FALSE for any other
    // page, with nothing written.
    BOOL GetHoopPositionRects(CRect* first, CRect* second, CRect* third) const;
    // The two hoopings of hoop 19.
    BOOL GetTwoPositionRects(CRect* first, CRect* second) const;
    // The tiles of a custom page or of hoop 19, row by row: as shown (overlapping), or with
    // division the parts that meet in the middle of each overlap. FALSE, outputs untouched, for
    // other pages.
    BOOL GetPartialHoopRects(CArray<CRect, CRect&>& rects, int* columns, int* rows, BOOL division) const;
    // The division parts moved, where a neighbour holds no stitches of its own, so that a part
    // with stitches takes the whole overlap.
    BOOL DivideIntoHoopParts(CArray<CRect, CRect&>& parts, int* columns, int* rows, const CSew& sew) const;
    // The part in a direction (0 up-left, 1 up, 2 up-right, 3 left, 4 right, 5 down-left, 6
    // down, 7 down-right), -1 outside the grid.
    static int GetNeighbourPart(int index, int direction, int columns, int rows);
    static BOOL RectTouchesStitches(const CRect& rect, const CSew& sew);

    // Hoop tests: the first kind is FALSE on custom pages; the second kind looks at the partial
    // hoop on custom pages.
    BOOL IsHoop0() const { return SecondKind(0); }
    BOOL IsHoop1() const { return SecondKind(1); }
    BOOL IsHoop2() const { return SecondKind(2); }
    BOOL IsHoop3() const { return SecondKind(3); }
    BOOL IsHoop4() const { return SecondKind(4); }
    BOOL IsHoop5() const { return SecondKind(5); }
    BOOL IsHoop6() const { return SecondKind(6); }
    BOOL IsHoop7() const { return SecondKind(7); }
    BOOL IsHoop8() const { return SecondKind(8); }
    BOOL IsHoop9() const { return SecondKind(9); }
    BOOL IsHoop10() const { return SecondKind(10); }
    BOOL IsHoop11() const { return SecondKind(11); }
    BOOL IsHoop12() const { return FirstKind(12); }
    BOOL IsHoop13() const { return FirstKind(13); }
    BOOL IsHoop14() const { return SecondKind(14); }
    BOOL IsHoop15() const { return SecondKind(15); }
    BOOL IsHoop16() const { return SecondKind(16); }
    BOOL IsHoop17() const { return SecondKind(17); }
    BOOL IsHoop18() const { return SecondKind(18); }
    BOOL IsHoop19() const { return FirstKind(19); }
    BOOL IsHoop20() const { return FirstKind(20); }
    BOOL IsHoop21() const { return FirstKind(21); }
    BOOL IsHoop22() const { return FirstKind(22); }
    BOOL IsHoop23() const { return FirstKind(23); }
    BOOL IsHoop24() const { return FirstKind(24); }
    BOOL IsHoop25() const { return FirstKind(25); }
    BOOL IsHoop26() const { return FirstKind(26); }
    BOOL IsHoop27() const { return FirstKind(27); }
    BOOL IsUserHoop() const { return !m_nCustom && m_nSheetID == 254; }
    BOOL IsMultiNeedleUserHoop() const { return !m_nCustom && m_nSheetID == 255; }
    BOOL IsAnyUserHoop() const { return IsUserHoop() || IsMultiNeedleUserHoop(); }
    BOOL IsHoop7To10() const;
    BOOL IsHoop17To24() const;
    BOOL IsHoop14To24Or27() const;
    // Family B, the multi-needle machines' hoops.
    BOOL IsMultiNeedleHoop() const { return IsHoop7To10() || IsHoop14To24Or27() || IsMultiNeedleUserHoop(); }
    BOOL IsHoop5Or6Or25() const { return IsHoop5() || IsHoop6() || IsHoop25(); }
    BOOL IsMultiPositionHoop() const { return IsHoop12() || IsHoop13(); }
    BOOL IsOctagonHoop() const { return IsHoop22() || IsHoop23() || IsHoop24(); }
    BOOL CanRotate90() const;
    // 0 to 5: the machine class whose limits a design on this page is checked against.
    int GetHoopSizeClass() const;
    static int FindHoopBySize(int width, int height, int flag);
    static int FindHoopIndex(int id);

    // The eight points of the octagon of hoop 22 or 23, of hoop 24 for any other id.
    static const CPoint* GetOctagonOutline(int sheetId);
    const CPoint* GetHoopOutline() const { return GetOctagonOutline(m_nSheetID); }
    // The four corners between an octagon hoop's outline and its square widened by 100: top-right,
    // top-left, bottom-left, bottom-right.
    void GetOctagonCornerPolygons(CPoint topRight[5], CPoint topLeft[5], CPoint bottomLeft[5],
                                  CPoint bottomRight[5]) const;

    // Drawing on the editing view or a printer; every function leaves the context's pen and brush
    // as they were.
    void DrawHoop(CDC* dc, const IPageView* view) const;
    void DrawHoopRect(CDC* dc, const CRect& rect, BOOL fill, BOOL outline) const;
    void DrawOctagonHoop(CDC* dc, BOOL fill, BOOL outline) const;
    void FillBackground(CDC* dc, const IPageView* view) const;
    void DrawHoopFrame(CDC* dc) const;
    void DrawPartialHoops(CDC* dc) const;
    void HighlightHoopPosition(CDC* dc, int position) const;
    void HighlightHoopPart(CDC* dc, int part) const;

private:
    BOOL FirstKind(int id) const { return !m_nCustom && m_nSheetID == id; }
    BOOL SecondKind(int id) const { return (m_nCustom ? m_nPartialHoopID : m_nSheetID) == id; }
    // Tile step and count of a custom page or hoop 19: columns, rows, P, Q and half the overlap.
    struct Grid {
        int columns = 0, rows = 0;
        int tileWidth = 0, tileHeight = 0;
        int stepX = 0, stepY = 0; // the tile less the overlap
        int half = 0;             // of the overlap
    };
    Grid TileGrid() const;
    CRect DivisionRect(const Grid& grid, int column, int row) const;
    void DrawShape(CDC* dc, const CRect* rect, bool fill, bool outline) const;
    // The page, or the octagon of an octagon hoop.
    void DrawPage(CDC* dc, bool fill, bool outline) const;
    void DrawFramed(CDC* dc, const CRect& rect, int penStyle, int width, COLORREF color, bool notXor) const;
    // The surrounding's colour on the view where the page drawn next leaves it showing: the
    // part of the page that its own fill covers for certain is left out.
    void FillAroundPage(CDC* dc, const IPageView* view) const;

    IWrkSheetHost* m_pHost;
    std::vector<UserHoopInfo> m_UserHoops;
    int m_nCustom = 0;
    int m_nSheetID = 0;
    UserHoopInfo m_UserHoop;
    int m_nRotate = 0;
    int m_nCustomWidth = 200;
    int m_nCustomHeight = 200;
    int m_nPartialHoopID = 0;
    float m_fOverlap = 10.0f;
    int m_nBkColor = 7;
    int m_nPgColor = 19;
    CRect m_SheetRect{500, 500, 1500, 1500};
    int m_nCardFlag = 1;
};
