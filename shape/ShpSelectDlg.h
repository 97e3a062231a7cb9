// The shape picker (template 132): a borderless window over the main window
// with an icon list of the 50 x 50 shape thumbnails. The object lives as
// long as the main window; its window is made on first use and then only
// shown and hidden. The thumbnails (the image list) exist before the window.
// Each item shows its shape's name (and has it as tooltip); the current
// shape is the selected item.
#pragma once

#include <QFrame>
#include <QImage>
#include <QPoint>
#include <QPointer>

#include <QString>

#include <functional>
#include <vector>

class QListWidget;
class TDeformEngine;

class CShpSelectDlg {
public:
    static constexpr int kThumbnailSide = 50;

    // Called with a shape index whenever the user's choice changes.
    using TChooseShape = std::function<void(int index)>;

    explicit CShpSelectDlg(TChooseShape choose);
    CShpSelectDlg(const CShpSelectDlg&) = delete;
    CShpSelectDlg& operator=(const CShpSelectDlg&) = delete;
    ~CShpSelectDlg();

    // Makes the window as a child of `parent` and fills its list.
    void Create(QWidget* parent);
    bool Exists() const { return !window_.isNull(); }
    bool IsVisible() const;
    void Show(QPoint topLeft);
    void Hide();

    // Draws one thumbnail per shape of the engine's library, in order.
    void BuildThumbnails(TDeformEngine& engine);
    // Puts one item per thumbnail into the list, item data = shape index.
    void FillList();

    // Marks shape `index` as the current one (selects its item) without
    // counting as a choice of the user's; -1 marks none.
    void MarkCurrent(int index);

    bool HasImageList() const { return imageListExists_; }
    // Thumbnail of shape `index`; null when there is none.
    QImage Thumbnail(int index) const;

    QListWidget* List() const { return list_; }
    QFrame* Window() const { return window_; }

private:
    static constexpr int kMinimumColumn = 72;
    static constexpr int kNamePadding = 12;

    void OnItemChanged();
    int ColumnWidth() const;

    TChooseShape choose_;
    std::vector<QImage> images_;
    std::vector<QString> names_;
    int current_ = -1;
    bool imageListExists_ = false;
    QPointer<QFrame> window_;
    QListWidget* list_ = nullptr;
};
