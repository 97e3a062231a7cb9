#include "AboutDlg.h"

#include "ControlIds.h"
#include "DialogUnits.h"
#include "Resources.h"
#include "TracewrightTexts.h"

#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kIconPixels = 32;  // a dialog's icon control shows the large icon

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8(texts::kAboutCaption));
    QFont dialogFont = font();
    dialogFont.setPixelSize(kDialogFontPixels);
    setFont(dialogFont);
    setFixedSize(DluSize(235, 55));

    auto* icon = new QLabel(this);
    icon->setPixmap(ProgramIcon().pixmap(kIconPixels, kIconPixels));
    icon->setGeometry(QRect(DluRect(11, 17, 0, 0).topLeft(), QSize(kIconPixels, kIconPixels)));
    controls_[IDC_ABOUT_ICON] = icon;

    auto* version = new QLabel(QString::fromUtf8(texts::kAboutVersion), this);
    version->setGeometry(DluRect(40, 10, 119, 8));

    auto* ok = new QPushButton(QString::fromUtf8(texts::kOk), this);
    ok->setGeometry(DluRect(178, 7, 50, 16));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    controls_[IDOK] = ok;
}

QWidget* CAboutDlg::Control(int id) const
{
    const auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second;
}
