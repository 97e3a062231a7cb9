/*
 * Offers three BMP layouts as radio buttons and carries the choice in the public selection. The
 * kRadios table drives both directions: the constructor makes a button for each row, OnInitDialog
 * checks the one whose value equals selection, and OnOK writes the checked value back before
 * accepting. Cancel goes straight to reject and leaves selection alone.
 */
#include "BmpOptionDlg.h"

#include "ControlIds.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The text is only marked for translation in the table; tr() looks it up when the dialog is built,
// so the context in the table must match the class name.
struct TOptionRadio {
    int id;
    int value;
    const char* text;
};

const TOptionRadio kRadios[] = {
    {IDC_BMP_24, 0, QT_TRANSLATE_NOOP("CBmpOptionDlg", "24 bits R8 G8 B8")},
    {IDC_BMP_32X, 1, QT_TRANSLATE_NOOP("CBmpOptionDlg", "32 bits X8 R8 G8 B8")},
    {IDC_BMP_32A, 2, QT_TRANSLATE_NOOP("CBmpOptionDlg", "32 bits A8 R8 G8 B8")},
};

}  // namespace

CBmpOptionDlg::CBmpOptionDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("BMP options"));
    // 179 x 119 template units.
    setMinimumSize(268, 178);

    auto* column = new QVBoxLayout(this);
    auto* group = new QButtonGroup(this);
    for (const TOptionRadio& radio : kRadios) {
        auto* button = controls_.Add(radio.id, new QRadioButton(tr(radio.text), this));
        group->addButton(button);
        column->addWidget(button);
    }
    column->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = controls_.Add(IDOK, new QPushButton(tr("OK"), this));
    ok->setDefault(true);
    auto* cancel = controls_.Add(IDCANCEL, new QPushButton(tr("Cancel"), this));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    column->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &CBmpOptionDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The radios are set on showing, not in the constructor, because the caller assigns selection in
// between. It also discards a pick that was cancelled earlier.
void CBmpOptionDlg::showEvent(QShowEvent* event)
{
    OnInitDialog();
    QDialog::showEvent(event);
}

void CBmpOptionDlg::OnInitDialog()
{
    for (const TOptionRadio& radio : kRadios) {
        auto* button = controls_.As<QRadioButton>(radio.id);
        // An exclusive group cannot uncheck its last checked button on its own.
        button->group()->setExclusive(false);
        // A selection outside 0 to 2 matches no row and leaves every radio unchecked; OK then
        // returns it unchanged.
        button->setChecked(radio.value == selection);
        button->group()->setExclusive(true);
    }
}

void CBmpOptionDlg::OnOK()
{
    // A later checked button wins; with none checked the selection stays.
    for (const TOptionRadio& radio : kRadios) {
        const auto* button = controls_.As<QRadioButton>(radio.id);
        if (button != nullptr && button->isChecked())
            selection = radio.value;
    }
    accept();
}
