// The design browser: its application object, started by the framework.
#include "browser/app/DesignvaultApp.h"

int main(int argc, char** argv) {
    CDesignvaultApp app;
    return AfxWinMain(argc, argv);
}
