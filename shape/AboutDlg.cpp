#include "AboutDlg.h"

#include "ControlIds.h"
#include "Prompts.h"
#include "Settings.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QLineEdit* ReadOnlyEdit(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    return edit;
}

}  // namespace

CAboutDlg::CAboutDlg(IPrompts& prompts, QWidget* parent)
    : QDialog(parent), prompts_(prompts)
{
    setWindowTitle(QStringLiteral("关于(About)"));
    // 236 x 149 template units.
    setMinimumSize(354, 223);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("版本(Version):"), this), 0, 0);
    grid->addWidget(new QLabel(QString::fromLatin1(settings::kVersion), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("QQ:"), this), 1, 0);
    grid->addWidget(controls_.Add(IDC_ABOUT_CONTACT, ReadOnlyEdit(this)), 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("EMAIL:"), this), 2, 0);
    grid->addWidget(controls_.Add(IDC_ABOUT_EMAIL, ReadOnlyEdit(this)), 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("作品集，形状资源, 文档...(Documents, shapes to download):"), this), 3, 0, 1, 2);
    grid->addWidget(controls_.Add(IDC_ABOUT_LINK, ReadOnlyEdit(this)), 4, 0, 1, 2);

    auto* download = controls_.Add(IDC_ABOUT_DOWNLOAD, new QPushButton(QStringLiteral("去下载(To download)..."), this));
    download->setAutoDefault(false);
    grid->addWidget(download, 5, 1, Qt::AlignRight);
    connect(download, &QPushButton::clicked, this, &CAboutDlg::OnDownload);

    // The template keeps an OK button but hides it: the close box closes the box.
    auto* exit = controls_.Add(IDOK, new QPushButton(QStringLiteral("退出(EXIT)"), this));
    exit->setDefault(true);
    exit->hide();
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);

    OnInitDialog();
}

void CAboutDlg::OnInitDialog()
{
    controls_.As<QLineEdit>(IDC_ABOUT_CONTACT)->setText(QString::fromUtf8(settings::kContactNumber));
    controls_.As<QLineEdit>(IDC_ABOUT_EMAIL)->setText(QString::fromUtf8(settings::kContactEmail));
    controls_.As<QLineEdit>(IDC_ABOUT_LINK)->setText(QString::fromUtf8(settings::kDownloadLink));
}

void CAboutDlg::OnDownload()
{
    prompts_.OpenLink(QString::fromUtf8(settings::kDownloadLink));
}
