// The pattern maker: its application object, started by the framework.
#include "patternmaker/app/FillsmithApp.h"

int main(int argc, char** argv) {
    CFillsmithApp app;
    return AfxWinMain(argc, argv);
}
