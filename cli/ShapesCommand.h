// `plivet shapes`: lists the shapes of the library in the studio's order.
#pragma once

int RunShapes(int argc, char** argv);
