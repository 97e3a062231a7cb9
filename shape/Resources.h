// The studio's compiled-in pictures, by resource ID (see ControlIds.h).
#pragma once

#include <QByteArray>
#include <QIcon>
#include <QPixmap>

QIcon StudioIcon();                 // icon 128
QPixmap ButtonBitmap(int id);       // bitmaps 135, 136, 137, 142, 149; null for other IDs
QByteArray BuiltinPictureBytes();   // PNG 146, encoded; empty when missing
