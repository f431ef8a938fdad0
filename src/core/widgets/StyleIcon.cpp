#include "core/widgets/StyleIcon.h"

#include <QAction>
#include <QApplication>
#include <QIconEngine>
#include <QPainter>

namespace {
// An engine that draws as another icon, made when first asked for.
class ForwardingIconEngine : public QIconEngine
{
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override { return icon().pixmap(size, mode, state); }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override { return icon().actualSize(size, mode, state); }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override { return icon().availableSizes(mode, state); }

protected:
    // Returns a reference, so the icon has to be kept in the engine and outlive the call.
    virtual const QIcon& icon() = 0;
};

class LazyIconEngine : public ForwardingIconEngine
{
public:
    LazyIconEngine(const QString& themeName, std::optional<QStyle::StandardPixmap> style, const QString& themeFallback = QString())
        : m_themeName(themeName), m_themeFallback(themeFallback), m_style(style)
    {}

    // A copy starts with nothing looked up and does its own lookup when first needed.
    QIconEngine* clone() const override { return new LazyIconEngine(m_themeName, m_style, m_themeFallback); }
    QString key() const override { return QStringLiteral("LazyIconEngine"); }
    // A style picture stands in whenever the theme has none, so only the theme is asked here.
    bool isNull() override { return !m_style && themeIcon().isNull(); }
    // The theme's name while no style picture stands in: what giveStylePictures() builds on.
    QString iconName() override { return m_style ? QString() : m_themeName; }

private:
    const QIcon& themeIcon()
    {
        // A flag rather than a null test marks the lookup as done, so a name the theme lacks is
        // not searched again on every paint.
        if (!m_themeLooked) {
            m_themeLooked = true;
            // With a fallback name set, both names are looked up, since the fallback's icon is an
            // argument of the call.
            if (!m_themeName.isEmpty())
                m_icon = m_themeFallback.isEmpty() ? QIcon::fromTheme(m_themeName)
                                                   : QIcon::fromTheme(m_themeName, QIcon::fromTheme(m_themeFallback));
        }
        return m_icon;
    }
    const QIcon& icon() override
    {
        // The style's picture goes into the member the theme lookup fills, so later calls find it
        // there and do not ask the style again.
        if (themeIcon().isNull() && m_style)
            m_icon = QApplication::style()->standardIcon(*m_style);
        return m_icon;
    }

    QString m_themeName;
    QString m_themeFallback;
    std::optional<QStyle::StandardPixmap> m_style;
    bool m_themeLooked = false;
    QIcon m_icon;
};
// An icon made by a function when it is first needed.
class MadeIconEngine : public ForwardingIconEngine
{
public:
    explicit MadeIconEngine(std::function<QIcon()> make) : m_make(std::move(make)) {}

    // A copy made after the icon keeps it (its maker has gone by then).
    QIconEngine* clone() const override
    {
        // Before first use both engines hold the function, and each will call it for itself.
        auto* copy = new MadeIconEngine(m_make);
        copy->m_icon = m_icon;
        return copy;
    }
    QString key() const override { return QStringLiteral("MadeIconEngine"); }
    // Answered without running the function, since a mere null test must not make the icon.
    bool isNull() override { return false; }

private:
    const QIcon& icon() override
    {
        if (m_make) {
            m_icon = m_make();
            // Dropping the function marks the icon as made and releases whatever the function
            // captured.
            m_make = nullptr;
        }
        return m_icon;
    }

    std::function<QIcon()> m_make;
    QIcon m_icon;
};
} // namespace

QIcon lazyIcon(std::function<QIcon()> make)
{
    return QIcon(new MadeIconEngine(std::move(make)));
}

QIcon lazyThemeIcon(const QString& name, const QString& fallbackName)
{
    return QIcon(new LazyIconEngine(name, std::nullopt, fallbackName));
}

QIcon lazyStyleIcon(QStyle::StandardPixmap which)
{
    // The empty name skips the theme lookup, so the style is asked directly.
    return QIcon(new LazyIconEngine(QString(), which));
}

QIcon lazyThemeIcon(const QString& name, std::optional<QStyle::StandardPixmap> fallback)
{
    return QIcon(new LazyIconEngine(name, fallback));
}

void giveStylePictures(const QList<QAction*>& actions, const QHash<QString, QStyle::StandardPixmap>& pictures)
{
    for (QAction* a : actions) {
        // A null action is treated like a name missing from the table.
        const auto it = a ? pictures.constFind(a->objectName()) : pictures.cend();
        if (it == pictures.cend())
            continue;
        const QIcon icon = a->icon();
        // A lazy icon that already has a style picture gives an empty name and is not null, so a
        // second run leaves it alone, as it does an action with a picture of its own.
        if (const QString theme = icon.name(); !theme.isEmpty())
            a->setIcon(lazyThemeIcon(theme, *it));
        else if (icon.isNull())
            a->setIcon(lazyStyleIcon(*it));
    }
}
