// Tracewright: turns the 600 by 600 BMP drawings below a folder into .wpoly
// outline files. Reads no arguments.
#include "TracewrightApp.h"

int main(int argc, char** argv)
{
    CTracewrightApp app(argc, argv);
    return app.InitInstance();
}
