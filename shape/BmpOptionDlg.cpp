#include "BmpOptionDlg.h"

#include "ControlIds.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

struct TOptionRadio {
    int id;
    int value;
    const char* text;
};

const TOptionRadio kRadios[] = {
    {IDC_BMP_24, 0, "24位 R8 G8 B8"},
    {IDC_BMP_32X, 1, "32位 X8 R8 G8 B8"},
    {IDC_BMP_32A, 2, "32位 A8 R8 G8 B8"},
};

}  // namespace

CBmpOptionDlg::CBmpOptionDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("BMP选项"));
    // 179 x 119 template units.
    setMinimumSize(268, 178);

    auto* column = new QVBoxLayout(this);
    auto* group = new QButtonGroup(this);
    for (const TOptionRadio& radio : kRadios) {
        auto* button = controls_.Add(radio.id, new QRadioButton(QString::fromUtf8(radio.text), this));
        group->addButton(button);
        column->addWidget(button);
    }
    column->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = controls_.Add(IDOK, new QPushButton(QStringLiteral("确定"), this));
    ok->setDefault(true);
    auto* cancel = controls_.Add(IDCANCEL, new QPushButton(QStringLiteral("取消"), this));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    column->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &CBmpOptionDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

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
