// The text attribute form's pictures and the application's shared arrow, sign and check icons,
// drawn by DeskArt into files of their own.
#pragma once

#include <QString>

#include <utility>
#include <vector>

// Draws the icons into folder: the 26 deformation kinds (4167 to 4190, 4193, 4194, each the
// envelope its kind bends the text into), the name field's three vertical alignments (9353 to
// 9355), and the application icons 1637 to 1640, 1939, 1940 and 1947. Gives each icon's id with
// its file name.
std::vector<std::pair<unsigned, QString>> DrawFormAndApplicationIcons(const QString& folder);
