/*
 * Keeps a short list of paths and rebuilds the whole menu from it after each change, so the
 * entries' numbers and the menu's enabled state follow the list.
 */
#include "RecentPictures.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>

TRecentPictures::TRecentPictures(QMenu* menu, std::function<void(const QString&)> open)
    : QObject(menu), menu_(menu), open_(std::move(open))
{
    Rebuild();
}

void TRecentPictures::SetPaths(const QStringList& paths)
{
    paths_.clear();
    for (const QString& path : paths) {
        // Empty and repeated paths are skipped; beyond kMost, the earlier entries win.
        if (!path.isEmpty() && !paths_.contains(path) && paths_.size() < kMost)
            paths_ << path;
    }
    Rebuild();
}

void TRecentPictures::Add(const QString& path)
{
    // Removed first, so a path already listed moves to the front and doesn't appear twice.
    paths_.removeAll(path);
    paths_.prepend(path);
    while (paths_.size() > kMost)
        paths_.removeLast();
    Rebuild();
}

void TRecentPictures::Remove(const QString& path)
{
    paths_.removeAll(path);
    Rebuild();
}

void TRecentPictures::Rebuild()
{
    menu_->clear();
    for (int i = 0; i < paths_.size(); ++i) {
        // A copy, which the handler captures: the list may have changed by the time the entry is
        // chosen.
        const QString path = paths_[i];
        // "&1 photo.jpg": a digit to choose it by key, the folder in the tooltip.
        QAction* action =
            menu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName().replace('&', "&&")));
        action->setToolTip(QDir::toNativeSeparators(path));
        action->setStatusTip(action->toolTip());
        connect(action, &QAction::triggered, this, [this, path] { open_(path); });
    }
    menu_->setToolTipsVisible(true);
    menu_->setEnabled(!paths_.isEmpty());
}
