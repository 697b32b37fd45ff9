// The tracing program: its application object, started by the framework.
#include "tracer/app/TraceforgeApp.h"

int main(int argc, char** argv) {
    CTraceforgeApp app;
    return AfxWinMain(argc, argv);
}
