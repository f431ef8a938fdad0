#pragma once
// A dock whose contents are made when it is first shown or something first needs them, so that
// a dock nobody opens costs little at start. A subclass makes them in makeContents(), puts them
// in the dock itself (setWidget) and answers them; its accessors call contents() first.
#include <QDockWidget>
#include <functional>

#include "core/widgets/MadeOnFirstUse.h"

class LazyDockWidget : public QDockWidget
{
    Q_OBJECT
public:
    explicit LazyDockWidget(QWidget* parent = nullptr);
    explicit LazyDockWidget(const QString& title, QWidget* parent = nullptr);

    // The contents, made now when they are not yet.
    QWidget* contents() const { return m_contents.get(); }
    bool contentsMade() const { return m_contents.made(); }
    // Runs `then` once the contents are made (at once when they are).
    void whenContentsMade(std::function<void()> then);

protected:
    virtual QWidget* makeContents() = 0;
    void showEvent(QShowEvent* event) override;

private:
    MadeOnFirstUse<QWidget> m_contents;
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
