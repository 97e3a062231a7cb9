// The File menu's recent pictures: the latest first, each once, at most
// kMost of them. A chosen entry is opened through the window's one
// OpenPicture; one that no longer opens is dropped.
#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class QMenu;

class TRecentPictures : public QObject {
    Q_OBJECT
public:
    static constexpr int kMost = 8;

    // `open` is called with the chosen path.
    TRecentPictures(QMenu* menu, std::function<void(const QString&)> open);

    void SetPaths(const QStringList& paths);
    const QStringList& Paths() const { return paths_; }
    QMenu* Menu() const { return menu_; }
    void Add(const QString& path);
    void Remove(const QString& path);

private:
    void Rebuild();

    QMenu* menu_;
    std::function<void(const QString&)> open_;
    QStringList paths_;
};
