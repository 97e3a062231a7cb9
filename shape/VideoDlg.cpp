/*
 * Builds a dialog on a fixed grid and registers its controls under numeric ids, so that they can
 * be looked up later. The open, OK and Cancel buttons are connected in the constructor; those from
 * the table only take up their places. A file chosen through the prompts object ends up both in a
 * public field and in the path box.
 */
#include "VideoDlg.h"

#include "ControlIds.h"
#include "Prompts.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Row and column are grid cells counted from 0. The text stays untranslated in the table; tr()
// looks it up when the constructor makes the button.
struct TVideoButton {
    int id;
    const char* text;
    int row;
    int column;
};

// Buttons without a command of their own: the template keeps them.
const TVideoButton kIdleButtons[] = {
    {IDC_VIDEO_MAKE, QT_TRANSLATE_NOOP("CVideoDlg", "Make YUV"), 1, 1},
    {IDC_VIDEO_SPLIT, QT_TRANSLATE_NOOP("CVideoDlg", "Split YUV"), 1, 2},
    {IDC_VIDEO_EFFECT, "EFFECT", 1, 3},
    {IDC_VIDEO_MERGE_TRANSCODE, QT_TRANSLATE_NOOP("CVideoDlg", "Merge and transcode"), 1, 4},
    {IDC_VIDEO_OPEN_MANY, QT_TRANSLATE_NOOP("CVideoDlg", "Open several YUV..."), 2, 0},
    {IDC_VIDEO_MERGE, QT_TRANSLATE_NOOP("CVideoDlg", "Merge YUV"), 4, 0},
    {IDC_VIDEO_ENCODE, QT_TRANSLATE_NOOP("CVideoDlg", "Encode"), 4, 1},
};

const QString kYuvFilter = QStringLiteral("yuv (*.yuv)");

}  // namespace

// The minimum size is one and a half times the template's, truncated: 421 x 1.5 = 631.5 gives 631,
// and 287 x 1.5 = 430.5 gives 430.
CVideoDlg::CVideoDlg(IPrompts& prompts, QWidget* parent)
    : QDialog(parent), prompts_(prompts)
{
    setWindowTitle(tr("Video"));
    // 421 x 287 template units.
    setMinimumSize(631, 430);

    auto* grid = new QGridLayout(this);
    pathEdit_ = controls_.Add(IDC_VIDEO_PATH, new QLineEdit(this));
    grid->addWidget(pathEdit_, 0, 0, 1, 5);

    auto* open = controls_.Add(IDC_VIDEO_OPEN, new QPushButton(tr("&Open..."), this));
    grid->addWidget(open, 1, 0);
    connect(open, &QPushButton::clicked, this, &CVideoDlg::OnOpen);

    for (const TVideoButton& b : kIdleButtons) {
        auto* button = controls_.Add(b.id, new QPushButton(tr(b.text), this));
        grid->addWidget(button, b.row, b.column);
    }
    // Must follow the loop, which registers this button.
    controls_.Find(IDC_VIDEO_MERGE_TRANSCODE)->setEnabled(false);

    listEdit_ = controls_.Add(IDC_VIDEO_LIST, new QLineEdit(this));
    grid->addWidget(listEdit_, 3, 0, 1, 5);
    // Row 5 holds nothing and takes the spare height, which keeps OK and Cancel at the bottom.
    grid->setRowStretch(5, 1);

    auto* ok = controls_.Add(IDOK, new QPushButton(tr("OK"), this));
    ok->setDefault(true);
    auto* cancel = controls_.Add(IDCANCEL, new QPushButton(tr("Cancel"), this));
    grid->addWidget(ok, 6, 3);
    grid->addWidget(cancel, 6, 4);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CVideoDlg::OnOpen()
{
    // No value means no file was chosen: the earlier path and the box stay as they were.
    const std::optional<QString> chosen = prompts_.AskOpenFile(this, kYuvFilter, {});
    if (!chosen)
        return;
    path = *chosen;
    pathEdit_->setText(path);
}
