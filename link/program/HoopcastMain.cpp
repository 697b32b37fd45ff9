// The link program: its application object, started by the framework.
#include "link/app/HoopcastApp.h"

int main(int argc, char** argv) {
    CHoopcastApp app;
    return AfxWinMain(argc, argv);
}
