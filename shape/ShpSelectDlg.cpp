#include "ShpSelectDlg.h"

#include "ControlIds.h"
#include "engine/DeformEngine.h"

#include <QFrame>
#include <QListWidget>
#include <QStyle>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Template 132 is 255 x 180 units; the list sits at (6, 6), 242 x 169.
constexpr QSize kWindowSize(382, 270);
constexpr QRect kListPlace(9, 9, 363, 253);

// The thumbnail's pixels as an image; black is the mask colour, so pure
// black pixels become transparent.
QImage ThumbnailImage(const uint8_t* topRowFirst)
{
    const int side = CShpSelectDlg::kThumbnailSide;
    QImage image(side, side, QImage::Format_ARGB32);
    for (int y = 0; y < side; ++y)
        std::memcpy(image.scanLine(y), topRowFirst + static_cast<size_t>(y) * side * 4, static_cast<size_t>(side) * 4);
    for (int y = 0; y < side; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < side; ++x) {
            if ((row[x] & 0x00FFFFFFu) == 0)
                row[x] = 0;
        }
    }
    return image;
}

}  // namespace

CShpSelectDlg::CShpSelectDlg(TChooseShape choose)
    : choose_(std::move(choose))
{
}

CShpSelectDlg::~CShpSelectDlg()
{
    delete window_.data();
}

void CShpSelectDlg::Create(QWidget* parent)
{
    if (Exists())
        return;
    auto* window = new QFrame(parent);
    window->setObjectName(QStringLiteral("IDD_%1").arg(IDD_SHAPE_SELECT));
    window->setFrameShape(QFrame::NoFrame);
    window->setAutoFillBackground(true);
    window->resize(kWindowSize);
    window->hide();

    list_ = new QListWidget(window);
    list_->setProperty("controlId", static_cast<int>(IDC_SHAPE_LIST));
    list_->setObjectName(QStringLiteral("IDC_%1").arg(IDC_SHAPE_LIST));
    list_->setGeometry(kListPlace);
    list_->setViewMode(QListView::IconMode);
    list_->setMovement(QListView::Static);
    list_->setResizeMode(QListView::Adjust);
    list_->setIconSize(QSize(kThumbnailSide, kThumbnailSide));
    // Room for a line of name under each thumbnail; FillList widens the
    // columns to the names.
    list_->setGridSize(QSize(kMinimumColumn, 70));
    // Each item as wide as its own name: with uniform sizes every name would
    // be cut to the first one's width.
    list_->setUniformItemSizes(false);
    list_->setWordWrap(false);
    list_->setTextElideMode(Qt::ElideRight);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    QObject::connect(list_, &QListWidget::itemSelectionChanged, window, [this] { OnItemChanged(); });

    window_ = window;
    FillList();
}

bool CShpSelectDlg::IsVisible() const
{
    return Exists() && window_->isVisible();
}

void CShpSelectDlg::Show(QPoint topLeft)
{
    if (!Exists())
        return;
    window_->move(topLeft);
    window_->show();
    window_->raise();
}

void CShpSelectDlg::Hide()
{
    if (Exists())
        window_->hide();
}

void CShpSelectDlg::BuildThumbnails(TDeformEngine& engine)
{
    images_.clear();
    names_.clear();
    imageListExists_ = true;
    std::array<uint8_t, kThumbnailSide * kThumbnailSide * 4> pixels{};
    const int count = static_cast<int>(engine.shapes.size());
    for (int i = 0; i < count; ++i) {
        engine.DrawThumbnail(pixels.data(), i);
        images_.push_back(ThumbnailImage(pixels.data()));
        names_.push_back(QString::fromStdString(engine.shapes[static_cast<size_t>(i)].name));
    }
    if (Exists())
        FillList();
}

void CShpSelectDlg::FillList()
{
    if (list_ == nullptr)
        return;
    const QSignalBlocker quiet(list_);  // refilling is not a choice of the user
    list_->clear();
    list_->setGridSize(QSize(ColumnWidth(), 70));
    for (int i = 0; i < static_cast<int>(images_.size()); ++i) {
        const QString& name = names_[static_cast<size_t>(i)];
        auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(images_[static_cast<size_t>(i)])), name);
        item->setToolTip(name);
        item->setData(Qt::UserRole, i);
        list_->addItem(item);
    }
    MarkCurrent(current_);
}

void CShpSelectDlg::MarkCurrent(int index)
{
    current_ = index;
    if (list_ == nullptr)
        return;
    const QSignalBlocker quiet(list_);
    list_->clearSelection();
    if (index >= 0 && index < list_->count()) {
        list_->setCurrentRow(index);
        list_->item(index)->setSelected(true);
        list_->scrollToItem(list_->item(index));
    }
}

int CShpSelectDlg::ColumnWidth() const
{
    // As many columns as the longest name allows, sharing the whole width,
    // so no name is cut while there is room; a name longer than the list is
    // cut and has its tooltip.
    int widest = 0;
    for (const QString& name : names_)
        widest = std::max(widest, list_->fontMetrics().horizontalAdvance(name));
    const int room = list_->viewport()->width() - list_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int columns = std::max(1, room / std::max(kMinimumColumn, widest + kNamePadding));
    return std::max(kMinimumColumn, room / columns);
}

QImage CShpSelectDlg::Thumbnail(int index) const
{
    if (index < 0 || index >= static_cast<int>(images_.size()))
        return {};
    return images_[static_cast<size_t>(index)];
}

void CShpSelectDlg::OnItemChanged()
{
    const QList<QListWidgetItem*> chosen = list_->selectedItems();
    if (chosen.isEmpty())
        return;
    // The first selected item in list order.
    QListWidgetItem* first = chosen.front();
    for (QListWidgetItem* item : chosen) {
        if (list_->row(item) < list_->row(first))
            first = item;
    }
    if (choose_)
        choose_(first->data(Qt::UserRole).toInt());
}
