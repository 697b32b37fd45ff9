// The image-to-stitch wizards' settings that the editing view keeps between runs and sets back to
// these first values with every new picture. They are never stored in the profile or the design.
#pragma once

struct CImageWizardSettings {
    // Picture tune: sharpness and the two tone values.
    int m_nSharpness = 0;
    int m_nTone1 = 5;
    int m_nTone2 = 5;
    // Photo stitch tone values.
    int m_nPhotoTone1 = 5;
    int m_nPhotoTone2 = 5;
    int m_nThreshold = 0;
    // Every wizard: also add an outline of the area.
    int m_bFrameOutline = 0;
    // Photo stitch.
    int m_nColorCount = 10;
    int m_bDarkestFirst = 1;
    int m_bHatchRecompute = 1;
    int m_bAutoColorsFirst = 1;
    int m_nScalePosition = 2;
    int m_nLineMode = 0;
    int m_nHatchColorMode = 0;
    int m_nSingleThreadId = 103;
    // The thread chart of photo stitch and auto punch: the colour database's current one.
    int m_nChartIndex = 0;
    // Auto punch.
    int m_nNoiseLevel = 1;
    int m_nSensitivity = 65;
    // Cross stitch: cell size in design units and the pass counts.
    int m_nCrossCellSize = 25;
    int m_nCrossPasses = 2;
    int m_nLinePasses = 2;
};
