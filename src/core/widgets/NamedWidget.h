#pragma once
// Panels built in code name every control, so that the settings transfer and the translations
// find it by its object name. A caption goes to the control's text where it takes one.
#include <QString>
#include <QWidget>
#include <type_traits>

namespace controls {
template <typename T> T* named(QWidget* parent, const char* name, const QString& caption = QString())
{
    T* w = nullptr;
    if constexpr (std::is_constructible_v<T, QString, QWidget*>)
        w = caption.isEmpty() ? new T(parent) : new T(caption, parent);
    else
        w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Names a control made elsewhere and hands it back, for use inside a layout call.
template <typename T> T* named(T* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}
} // namespace controls
