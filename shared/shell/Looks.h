// The application looks that the suite's programs offer, in the order of their look commands:
// classic, flat, themed (raised pane tabs), 2003, the studio look, and the 2007 look in blue,
// black, silver and aqua. The 2003 look and those after it dock the panes smartly.
#pragma once

namespace SuiteLooks {

constexpr int Count = 9;

// Makes the look of that place (0 to 8) the process's look; any other place is the 2007 look in
// its current style.
void Apply(int ordinal);

} // namespace SuiteLooks
