#include "Resources.h"

#include <QFile>

QIcon StudioIcon()
{
    return QIcon(QStringLiteral(":/shape/icon/128"));
}

QPixmap ButtonBitmap(int id)
{
    return QPixmap(QStringLiteral(":/shape/bitmap/%1").arg(id));
}

QByteArray BuiltinPictureBytes()
{
    QFile file(QStringLiteral(":/shape/png/146"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}
