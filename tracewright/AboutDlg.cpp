/*
 * Lays out the icon, the version, the licence and the OK button in a grid and enters the icon and
 * the button in controls_, where Control finds them by number. The widgets belong to the dialog as
 * their Qt parent, so controls_ holds plain pointers and deletes nothing.
 */
#include "AboutDlg.h"

#include "ControlIds.h"
#include "DialogUnits.h"
#include "Resources.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kIconPixels = 32;  // a dialog's icon control shows the large icon

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("About Tracewright"));
    QFont dialogFont = font();
    dialogFont.setPixelSize(kDialogFontPixels);
    setFont(dialogFont);
    // The template's 235 by 55 units, grown by a layout to what its texts need.
    setMinimumSize(DluSize(235, 55));

    auto* grid = new QGridLayout(this);
    auto* icon = new QLabel(this);
    icon->setPixmap(ProgramIcon().pixmap(kIconPixels, kIconPixels));
    icon->setAlignment(Qt::AlignTop);
    controls_[IDC_ABOUT_ICON] = icon;
    grid->addWidget(icon, 0, 0, 2, 1);

    grid->addWidget(new QLabel(tr("Tracewright version %1").arg(QStringLiteral(PLIVET_VERSION_STRING)), this), 0, 1);
    auto* licence = new QLabel(tr("GPL-3.0-or-later. Tracewright is free software: you may redistribute it and/or "
                                  "modify it under the terms of the GNU General Public License, version 3 or (at "
                                  "your option) any later version. It comes with no warranty."),
                               this);
    licence->setWordWrap(true);
    // A wrapped label may shrink to a narrow column; 150 units keep it at least (150 * 6 + 2) / 4
    // = 225 pixels wide.
    licence->setMinimumWidth(DluToPixelsX(150));
    grid->addWidget(licence, 1, 1);

    auto* ok = new QPushButton(tr("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    controls_[IDOK] = ok;
    grid->addWidget(ok, 0, 2, Qt::AlignTop);
}

QWidget* CAboutDlg::Control(int id) const
{
    // find adds no entry, so an unknown ID gives a null pointer and leaves the map as it was.
    const auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second;
}
