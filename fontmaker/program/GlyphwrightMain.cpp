// The font maker: its application object, started by the framework.
#include "fontmaker/app/GlyphwrightApp.h"

int main(int argc, char** argv) {
    CGlyphwrightApp app;
    return AfxWinMain(argc, argv);
}
