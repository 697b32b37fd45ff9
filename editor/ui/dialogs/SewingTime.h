// How many minutes a machine needs for a stitch list: each stitch is timed by the longest of the
// five stitches that begin with it (the machine slows down ahead of a long stitch), and every
// stitch segment adds the cost of a thread trim and start. Feeds and satin columns add nothing.
#pragma once

class CSew;

// Whole minutes, 0 for a list without any stitch segment, at most 9999 (see RoundToMinutes).
int EstimateSewingMinutes(CSew sew);
// Milliseconds per stitch of a length in design units: the machine's speed table.
int StitchTimeMs(double length);
// The larger of the two axis distances: the machine moves both axes at once.
int StitchLength(int x1, int y1, int x2, int y2);
// Half a minute rounds up, any time under one minute shows as 1; the cap of 9999 is tested on
// the whole minutes before the rounding, so 9999 minutes and 30 s gives 10000.
int RoundToMinutes(int milliseconds);
