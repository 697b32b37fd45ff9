// The seed corpora of the fuzz targets, made by the suite's own writers: a few small inputs per
// target that reach its records' main forms, in the target's input layout.
#pragma once

#include "geometry/Points.h"
#include "platform/core/base/Types.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

using SeedBytes = std::vector<BYTE>;

// The bytes are the whole input of a target. Most writers put choice bytes in front with Compose,
// while SettingsSeeds and HusFileSeeds store the file's bytes alone. The writers fill both fields
// by position, as in {"design", bytes}, so their order has to stay.
struct Seed {
    std::string name;
    SeedBytes bytes;
};
using SeedList = std::vector<Seed>;

// Choice bytes followed by data.
SeedBytes Compose(const std::vector<int>& choices, const SeedBytes& data);

// Copies exactly the bytes the view covers, with no closing zero. A plain literal turned into a
// view ends at its first zero, so text with zeros inside needs a view with an explicit length.
inline SeedBytes TextBytes(std::string_view text) {
    return {text.begin(), text.end()};
}
// Keeps the order and any repeated points, which closed outlines rely on; an empty list gives an
// empty array.
inline CPoints Points(std::initializer_list<CPoint> list) {
    CPoints points;
    for (CPoint p : list)
        points.Add(p);
    return points;
}
// The two arguments must be different vectors, because insert may not take its range from the
// vector it is growing.
inline void Append(SeedBytes& to, const SeedBytes& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// Call the list functions one after another: several switch shared format settings or the settings
// folder while they run, and HusFileSeeds and SettingsSeeds use files with fixed names.
SeedList ArchiveSeeds();
SeedList LineImageFileSeeds();
SeedList CardImageSeeds();
SeedList TextSeeds();
SeedList CompressSeeds();
SeedList ChartFilesSeeds();
SeedList ThreadListSeeds();
SeedList MachineBlockSeeds();
SeedList StitchCodesSeeds();
SeedList GeometrySeeds();
SeedList StitchListsSeeds();
SeedList MachineStitchesSeeds();
SeedList SewFiguresSeeds();
SeedList PatternsSeeds();
SeedList DesignObjectsSeeds();
SeedList DstFileSeeds();
SeedList MachineStatusSeeds();
SeedList FileListSeeds();
SeedList FrameTextsSeeds();
SeedList ExpFileSeeds();
SeedList PecFileSeeds();
SeedList PesFileSeeds();
SeedList DesignImportSeeds();
SeedList PcsFileSeeds();
SeedList PhcFileSeeds();
SeedList HusFileSeeds();
SeedList JefFileSeeds();
SeedList SewFileSeeds();
SeedList XxxFileSeeds();
SeedList ShvFileSeeds();
SeedList VipFileSeeds();
SeedList CsdFileSeeds();
SeedList HusBlocksSeeds();
SeedList SettingsSeeds();
SeedList UserHoopsSeeds();
SeedList DesignTablesSeeds();
SeedList ColorProfileTextSeeds();
SeedList FaceProfileSeeds();
SeedList FaceArchiveSeeds();
SeedList AttributeSetsSeeds();
SeedList ResourceSourceSeeds();
SeedList CommandLineSeeds();
SeedList DropFilesSeeds();
SeedList PictureFilesSeeds();
SeedList TalkFramesSeeds();
SeedList DockLayoutSeeds();
SeedList RibbonStateSeeds();
SeedList FontFileSeeds();
SeedList PatternFileSeeds();
SeedList ThreadPicturesSeeds();
SeedList PaneAttributeSetsSeeds();
SeedList NativeFileSeeds();
SeedList PesInfoSeeds();
SeedList PenCardBlockSeeds();
SeedList GlyphStrokesSeeds();
SeedList SnapPictureSeeds();
SeedList RealisticStitchesSeeds();
SeedList ImagingDibSeeds();
SeedList ClipArtSeeds();
SeedList StitchBlocksSeeds();
SeedList ClipboardBlockSeeds();
SeedList PatternClipboardBlockSeeds();
SeedList GlyphClipboardBlockSeeds();
SeedList HandOffBlockSeeds();
SeedList DroppedBlocksSeeds();
SeedList DesignListBlockSeeds();
SeedList PhotoBitmapSeeds();
SeedList TracePlanesSeeds();
SeedList TracePictureSeeds();
SeedList OutlineDesignSeeds();
SeedList TraceAttributeSetsSeeds();
