/*
 * Loads compiled-in pictures by number, each loader registering the resources first.
 */
#include "Resources.h"

#include <QFile>

// The pictures live in a static library: register them before first use.
static void EnsureStudioResources()
{
    // A static's initialiser runs once, however often this is called. The function stands outside
    // any namespace because Q_INIT_RESOURCE requires it.
    static const bool registered = [] {
        Q_INIT_RESOURCE(shape);
        return true;
    }();
    (void)registered;
}

QIcon StudioIcon()
{
    EnsureStudioResources();
    return QIcon(QStringLiteral(":/shape/icon/128"));
}

QPixmap ButtonBitmap(int id)
{
    EnsureStudioResources();
    return QPixmap(QStringLiteral(":/shape/bitmap/%1").arg(id));
}

QByteArray BuiltinPictureBytes()
{
    EnsureStudioResources();
    QFile file(QStringLiteral(":/shape/png/146"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}
