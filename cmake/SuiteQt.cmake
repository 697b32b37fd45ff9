# Qt, found once, in the top folder, whose imported targets every folder sees: a folder links the
# Qt modules it uses and never finds them again (every find_package(Qt6 ...) reads Qt's package
# files with all their own look-ups, about a tenth of a second a call: some ninety calls were two
# thirds of the configure step).
# Test for the window layer's session library, which every tree builds.
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Network PrintSupport Svg Test)
