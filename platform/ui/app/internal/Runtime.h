// The window layer's hooks into the window system and the drawing layer, installed once the
// application object exists. Internal.
#pragma once

namespace Runtime {
// Installs the input router, the window contexts and the resource loaders; false while there is
// no application object of the window system yet.
bool Ensure();
} // namespace Runtime
