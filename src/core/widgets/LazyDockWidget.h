#pragma once
// Docks whose contents are made when first shown or first needed (MadeOnFirstShow).
#include <QDockWidget>
#include <functional>

#include "core/widgets/MadeOnFirstShow.h"

// A dock: a subclass makes its contents in makeContents() and puts them in the dock (setWidget).
class LazyDockWidget : public MadeOnFirstShow<QDockWidget>
{
    Q_OBJECT
public:
    explicit LazyDockWidget(QWidget* parent = nullptr) : MadeOnFirstShow<QDockWidget>(parent) {}
    explicit LazyDockWidget(const QString& title, QWidget* parent = nullptr) : MadeOnFirstShow<QDockWidget>(title, parent) {}
};

// A lazy dock whose contents its owner makes: for a feature that keeps the dock's widgets itself.
class MadeByOwnerDockWidget : public LazyDockWidget
{
    Q_OBJECT
public:
    MadeByOwnerDockWidget(const QString& title, QWidget* parent, std::function<QWidget*()> make)
        : LazyDockWidget(title, parent), m_make(std::move(make))
    {}

protected:
    QWidget* makeContents() override { return m_make(); }

private:
    std::function<QWidget*()> m_make;
};
