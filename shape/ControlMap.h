// Controls of one window by their numeric ID. The ID is also stored on the
// widget (property "controlId") so any code holding a widget can name it.
#pragma once

#include <QWidget>

#include <map>

class TControlMap {
public:
    template <typename T>
    T* Add(int id, T* widget)
    {
        widget->setProperty("controlId", id);
        widget->setObjectName(QStringLiteral("IDC_%1").arg(id));
        controls_[id] = widget;
        return widget;
    }

    QWidget* Find(int id) const
    {
        const auto it = controls_.find(id);
        return it == controls_.end() ? nullptr : it->second;
    }

    template <typename T>
    T* As(int id) const { return qobject_cast<T*>(Find(id)); }

private:
    std::map<int, QWidget*> controls_;
};
