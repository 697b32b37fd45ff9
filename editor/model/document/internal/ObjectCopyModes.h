// One object's copy in the copy modes of MakeArchiveObjectList: the duplicate's (1, moved by the
// offset) and the layout copy's (2, moved, mirrored and turned about the layout point, with the
// direction-dependent sewing attributes turned with it).
#pragma once

#include "editor/model/document/ObjectBlock.h"

#include <memory>

class CEmbObj;

// The copy of the object as mode places it. followsPath: a text on a path that is copied with
// it, which only takes the mirror in mode 2 (it follows its path once the links are applied).
// Raises the not-supported exception for an object that cannot be copied.
std::unique_ptr<CEmbObj> MakeObjectCopyForMode(const CEmbObj& object, int mode, const CArchiveCopyPlacement& placement,
                                               BOOL followsPath);
// Places a copy made otherwise (a text released from its path) as mode places a free object.
void PlaceObjectCopyForMode(CEmbObj& copy, int mode, const CArchiveCopyPlacement& placement);

// The layout copy's turn of one direction angle: the whole part of a + (360 - angle) + 0.5,
// modulo 360.
int TurnCopyAngle(int a, float angle);
