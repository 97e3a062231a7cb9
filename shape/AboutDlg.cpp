/*
 * Shows the version, the licence and the user's shape folder, and opens that folder on request.
 * The constructor fills a two-column grid and registers in controls_ the widgets that have an ID,
 * so that Control can find them. A click on the open button goes through OnOpenLibrary to
 * OpenUserLibrary, a free function that takes its prompts and owner as arguments and so works
 * without this dialog.
 */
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

bool OpenUserLibrary(IPrompts& prompts, QWidget* owner, const QString& folder)
{
    // mkpath also succeeds when the folder already exists, so false means an empty path or a
    // folder that could not be made.
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return false;
    if (prompts.OpenLink(QUrl::fromLocalFile(folder).toString()))
        return true;
    // No file manager here: the path, to copy from the message.
    prompts.ShowMessage(owner, PromptCaption(),
                        QCoreApplication::translate("CAboutDlg", "No program here opens folders. Your shapes are in:\n%1")
                            .arg(QDir::toNativeSeparators(folder)));
    return true;
}

namespace {

QLabel* LicenceLabel(QWidget* parent)
{
    // A free function has no tr(), so the context is named by hand; it must stay the class name
    // for the translation to be found.
    auto* label = new QLabel(QCoreApplication::translate("CAboutDlg", settings::kLicence), parent);
    label->setWordWrap(true);
    return label;
}

}  // namespace

CAboutDlg::CAboutDlg(IPrompts& prompts, QString userLibrary, QWidget* parent)
    : QDialog(parent), prompts_(prompts), userLibrary_(std::move(userLibrary))
{
    setWindowTitle(tr("About"));
    // 236 x 149 template units.
    setMinimumSize(354, 223);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("Version:"), this), 0, 0);
    grid->addWidget(controls_.Add(IDC_ABOUT_VERSION, new QLabel(QString::fromLatin1(settings::kVersion), this)), 0, 1);
    grid->addWidget(new QLabel(tr("Licence:"), this), 1, 0);
    grid->addWidget(controls_.Add(IDC_ABOUT_LICENCE, LicenceLabel(this)), 1, 1);
    grid->addWidget(new QLabel(tr("Your shape library:"), this), 2, 0, 1, 2);
    auto* folder = new QLineEdit(userLibrary_, this);
    folder->setReadOnly(true);
    // A path too long for the field shows its beginning, not its end.
    folder->setCursorPosition(0);
    grid->addWidget(controls_.Add(IDC_ABOUT_LIBRARY, folder), 3, 0, 1, 2);

    auto* open = controls_.Add(IDC_ABOUT_OPEN_LIBRARY,
                               new QPushButton(tr("&Open folder..."), this));
    open->setAutoDefault(false);
    // OnOpenLibrary drops the result of OpenUserLibrary, so an empty path, which would fail
    // silently, is ruled out here.
    open->setEnabled(!userLibrary_.isEmpty());
    grid->addWidget(open, 4, 1, Qt::AlignRight);
    connect(open, &QPushButton::clicked, this, &CAboutDlg::OnOpenLibrary);

    // The template keeps an OK button but hides it: the close box closes the box.
    auto* exit = controls_.Add(IDOK, new QPushButton(tr("EXIT"), this));
    exit->setDefault(true);
    exit->hide();
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
}

void CAboutDlg::OnOpenLibrary()
{
    OpenUserLibrary(prompts_, this, userLibrary_);
}
