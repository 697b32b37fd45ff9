// The input of the frame-texts target: a choice byte naming the reader, then the text.
#pragma once

namespace FrameTextsLayout {

enum Reader { UpdateManifest = 0, VersionFile = 1, ProductFile = 2, StoredRect = 3, ReaderCount = 4 };

} // namespace FrameTextsLayout
