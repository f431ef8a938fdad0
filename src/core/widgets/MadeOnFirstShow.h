#pragma once
// A widget whose contents are made when it is first shown or something first needs them, so that
// a panel nobody opens costs little at start. A subclass makes them in makeContents(), puts them
// in itself and answers them; its accessors call contents() first, and the checks that must not
// make them ask contentsMade().
#include <QShowEvent>
#include <QWidget>
#include <functional>
#include <utility>

#include "core/widgets/MadeOnFirstUse.h"

template <class Base> class MadeOnFirstShow : public Base
{
public:
    using Base::Base;

    // The contents, made now when they are not yet.
    QWidget* contents() const { return m_contents.get(); }
    bool contentsMade() const { return m_contents.made(); }
    // Runs `then` once the contents are made (at once when they are).
    void whenContentsMade(std::function<void()> then)
    {
        m_contents.whenMade([then = std::move(then)](QWidget*) { then(); });
    }

protected:
    virtual QWidget* makeContents() = 0;
    void showEvent(QShowEvent* event) override
    {
        m_contents.get();
        Base::showEvent(event);
    }

private:
    // The maker calls the subclass's makeContents() only when it runs, long after construction.
    MadeOnFirstUse<QWidget> m_contents{[this] { return makeContents(); }};
};
