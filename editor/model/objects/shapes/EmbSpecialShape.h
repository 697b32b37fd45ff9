// CEmbSpecialShape: one of the special shape tool's 24 preset outlines stretched into the dragged
// rectangle. Once made it is a closed free-form line like any other; it keeps its own class so
// that its records carry its name and the view can keep it closed.
#pragma once

#include "editor/model/objects/shapes/EmbLine.h"

#include "geometry/AnchorPoints.h"

class CEmbSpecialShape : public CEmbLine {
    DECLARE_SERIAL(CEmbSpecialShape)
public:
    static constexpr int kPresetCount = 24;

    // The loader's object: the line record supplies the anchors.
    CEmbSpecialShape();
    // The preset's anchors in the rectangle; entries at the start of the outline, exits at its
    // end; both base points at the rectangle's centre. A preset outside 0 .. 23 gives a line
    // without anchors.
    CEmbSpecialShape(const CDesignServices& services, const CRect& rect, int preset);
    CEmbSpecialShape(const CEmbSpecialShape& other);
    CEmbSpecialShape& operator=(const CEmbSpecialShape&) = delete;
    ~CEmbSpecialShape() override;

    // The line's record, unchanged.
    std::unique_ptr<CEmbObj> Clone() const override;

    // The preset scaled so that its flattened outline spans the rectangle from its top-left
    // corner (a bulge past the preset's origin stays outside); empty for a preset outside 0 .. 23.
    // The tool draws its drag preview from it.
    static CAnchorPoints MakePresetAnchors(const CRect& rect, int preset);
    // Height over width of the preset's flattened outline; 1.0 for a preset outside 0 .. 23.
    static double GetPresetAspect(int preset);
};
