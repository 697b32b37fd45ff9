// COneLetter: the shape of one letter of an embroidery font: its satin-column figures (CFntPunch)
// in letter units, the letter cell's left and right edges and the letter box as a CMask. The
// letter cell spans 300 (top) to 600 vertically and from the left to the right edge, 300 and 600
// by default. Its record is also the letter record of the user font files.
#pragma once

#include "shared/letters/FntObj.h"

#include "stitch/model/Mask.h"

#include "platform/core/base/Object.h"

#include <memory>
#include <vector>

class CDC;
class CFntPunch;

class COneLetter : public CObject {
    DECLARE_SERIAL(COneLetter)
public:
    static constexpr int kCellTop = 300;
    static constexpr int kCellBottom = 600;

    // No figures, edges 300 and 600, not read; the mask is the 300..600 square without margins.
    COneLetter();
    // As assignment, and the read mark too.
    COneLetter(const COneLetter& other);
    // Duplicates of the source's figures, its edges and mask; the read mark stays.
    COneLetter& operator=(const COneLetter& src);
    ~COneLetter() override;
    // As assignment, but the figures are shared with the source and its other sharers (the
    // letters of one read that have one shape) until a shape changes them through its own calls,
    // which first give it copies of its own. A figure changed through the pointers GetFigures
    // hands out would change for every sharer: only shapes nobody edits that way may share.
    void ShareFigures(const COneLetter& src);
    // The figures are shared with other shapes.
    bool SharesFigures() const { return m_pShared != nullptr; }

    // Ten words (left, right, the mask's inner width and height, the four overhangs, the box's
    // left and bottom), the figure count, then each CFntPunch's record. Reading appends the
    // figures read to those held; a damaged or truncated record raises the archive exception and
    // leaves the shape as it was.
    void Serialize(CArchive& ar) override;

    // The figures replaced by the placeholder: a run around the cell inset by 30 (colour 103).
    void MakePlaceholderBox();
    // Every figure, filled.
    void Draw(CDC* dc);

    // The services the figures ask for the view and the application; new figures take them too.
    void SetServices(const CLetterServicesPtr& services);
    // The shape of a letter that joins another design: the services it and its figures hold,
    // where they hold any, become those.
    void RebindServices(const CLetterServicesPtr& services);
    // The same, shared figures changed where they are, for every shape that shares them: for a
    // read whose letters all join the one design.
    void RebindServicesOfAllSharers(const CLetterServicesPtr& services);

    // The figures, owned, in order.
    const std::vector<std::unique_ptr<CFntObj>>& GetFigures() const {
        return m_pShared ? *m_pShared : m_FigList;
    }
    void AddFigure(std::unique_ptr<CFntObj> figure);
    // The list itself, for the edit commands that insert, remove and reorder figures.
    std::vector<std::unique_ptr<CFntObj>>& EditFigures() {
        OwnFigures();
        return m_FigList;
    }
    void RemoveAllFigures() {
        m_pShared.reset();
        m_FigList.clear();
    }

    int m_Left = 300;
    int m_Right = 600;
    int m_bRead = 0; // 1 once the shape was read from an archive
    CMask m_Mask;

private:
    // Shared figures become copies of this shape's own.
    void OwnFigures();

    std::vector<std::unique_ptr<CFntObj>> m_FigList; // empty while the figures are shared
    std::shared_ptr<const std::vector<std::unique_ptr<CFntObj>>> m_pShared;
    CLetterServicesPtr m_Services; // shared with the figures
};
