// shape: the deformation studio. Reads no arguments.
#include "ShapeApp.h"

int main(int argc, char** argv)
{
    CShapeApp app(argc, argv);
    return app.InitInstance();
}
