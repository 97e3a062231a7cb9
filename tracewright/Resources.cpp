#include "Resources.h"

// The pictures live in a static library: register them before first use.
static void EnsureTracewrightResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(tracewright);
        return true;
    }();
    (void)registered;
}

QIcon ProgramIcon()
{
    EnsureTracewrightResources();
    QIcon icon;
    for (const int size : {16, 32, 48, 128})
        icon.addFile(QStringLiteral(":/tracewright/icon/128/%1").arg(size), QSize(size, size));
    return icon;
}
