#include "AboutDlg.h"

#include "ControlIds.h"
#include "Prompts.h"
#include "Settings.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

bool OpenUserLibrary(IPrompts& prompts, const QString& folder)
{
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return false;
    prompts.OpenLink(QUrl::fromLocalFile(folder).toString());
    return true;
}

CAboutDlg::CAboutDlg(IPrompts& prompts, QString userLibrary, QWidget* parent)
    : QDialog(parent), prompts_(prompts), userLibrary_(std::move(userLibrary))
{
    setWindowTitle(QStringLiteral("关于(About)"));
    // 236 x 149 template units.
    setMinimumSize(354, 223);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("版本(Version):"), this), 0, 0);
    grid->addWidget(controls_.Add(IDC_ABOUT_VERSION, new QLabel(QString::fromLatin1(settings::kVersion), this)), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("许可(Licence):"), this), 1, 0);
    grid->addWidget(controls_.Add(IDC_ABOUT_LICENCE, new QLabel(QString::fromLatin1(settings::kLicence), this)), 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("我的形状库(Your shape library):"), this), 2, 0, 1, 2);
    auto* folder = new QLineEdit(userLibrary_, this);
    folder->setReadOnly(true);
    folder->setCursorPosition(0);
    grid->addWidget(controls_.Add(IDC_ABOUT_LIBRARY, folder), 3, 0, 1, 2);

    auto* open = controls_.Add(IDC_ABOUT_OPEN_LIBRARY,
                               new QPushButton(QStringLiteral("打开文件夹(Open folder)..."), this));
    open->setAutoDefault(false);
    open->setEnabled(!userLibrary_.isEmpty());
    grid->addWidget(open, 4, 1, Qt::AlignRight);
    connect(open, &QPushButton::clicked, this, &CAboutDlg::OnOpenLibrary);

    // The template keeps an OK button but hides it: the close box closes the box.
    auto* exit = controls_.Add(IDOK, new QPushButton(QStringLiteral("退出(EXIT)"), this));
    exit->setDefault(true);
    exit->hide();
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
}

void CAboutDlg::OnOpenLibrary()
{
    OpenUserLibrary(prompts_, userLibrary_);
}
