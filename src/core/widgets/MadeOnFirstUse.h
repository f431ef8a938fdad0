#pragma once
// A part of a window made the first time something needs it, so what stays hidden costs nothing
// at start. get() (and ->) makes it; ifMade() only looks, for the checks that run on every focus
// change or at close and must not make a part nobody opened.
#include <QPointer>
#include <functional>
#include <utility>
#include <vector>

template <class T> class MadeOnFirstUse
{
public:
    using Maker = std::function<T*()>;

    MadeOnFirstUse() = default;
    explicit MadeOnFirstUse(Maker make) : m_make(std::move(make)) {}
    void setMaker(Maker make) { m_make = std::move(make); }
    // `then` runs on the part as soon as it is made (at once when it already is).
    void whenMade(std::function<void(T*)> then)
    {
        if (made())
            then(m_made);
        else
            m_then.push_back(std::move(then));
    }

    T* get() const
    {
        if (!made() && m_make && !m_making) {
            m_making = true;
            m_made = m_make();
            m_guard = m_made;
            m_making = false;
            const auto then = std::exchange(m_then, {});
            for (const auto& f : then)
                f(m_made);
        }
        return made() ? m_made : nullptr;
    }
    T* operator->() const { return get(); }
    T* ifMade() const { return made() ? m_made : nullptr; }
    bool made() const { return !m_guard.isNull(); }

private:
    Maker m_make;
    // Owned by its Qt parent; the guard (of the base, so a declared class will do) sees it go.
    mutable T* m_made = nullptr;
    mutable QPointer<QObject> m_guard;
    mutable bool m_making = false;
    mutable std::vector<std::function<void(T*)>> m_then;
};
