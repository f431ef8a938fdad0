#include "app/skins/NamedWidgetSheet.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {
// Widgets this class dressed carry the property, so a later sheet takes off only its own.
constexpr const char* dressedProperty = "nrvNamedWidgetSheet";

// The id of a selector's first compound ("QLabel#name:hover" gives "name"), or empty.
QString leadingId(QStringView selector)
{
    qsizetype end = 0;
    while (end < selector.size() && !selector.at(end).isSpace() && !QStringView(u">+~").contains(selector.at(end)))
        ++end;
    const QStringView compound = selector.first(end);
    const auto isIdChar = [](QChar c) { return c.unicode() < 128 && (c.isLetterOrNumber() || c == u'_' || c == u'-'); };
    for (qsizetype hash = compound.indexOf(u'#'); hash >= 0; hash = compound.indexOf(u'#', hash + 1)) {
        qsizetype idEnd = hash + 1;
        while (idEnd < compound.size() && isIdChar(compound.at(idEnd)))
            ++idEnd;
        if (idEnd > hash + 1)
            return compound.mid(hash + 1, idEnd - hash - 1).toString();
    }
    return {};
}

// The sheet without its "/* ... */" comments; an unclosed one stays.
QString withoutComments(const QString& sheet)
{
    QString text;
    qsizetype at = 0;
    while (true) {
        const qsizetype open = sheet.indexOf(QLatin1String("/*"), at);
        const qsizetype close = open < 0 ? -1 : sheet.indexOf(QLatin1String("*/"), open + 2);
        if (close < 0) {
            text += QStringView(sheet).mid(at);
            return text;
        }
        text += QStringView(sheet).mid(at, open - at);
        at = close + 2;
    }
}
} // namespace

NamedWidgetSheet::NamedWidgetSheet(QObject* parent) : QObject(parent)
{}

NamedWidgetSheet::~NamedWidgetSheet()
{
    if (!m_sheet.isEmpty())
        qApp->removeEventFilter(this);
}

QSet<QString> NamedWidgetSheet::rootNames(const QString& sheet)
{
    const QString text = withoutComments(sheet);
    QSet<QString> names;
    qsizetype at = 0;
    while (true) {
        const qsizetype open = text.indexOf(QLatin1Char('{'), at);
        if (open < 0) {
            if (!text.mid(at).trimmed().isEmpty())
                return {}; // a rule cut short
            break;
        }
        const QString selectors = text.mid(at, open - at).trimmed();
        const qsizetype close = text.indexOf(QLatin1Char('}'), open);
        if (close < 0 || selectors.isEmpty() || selectors.startsWith(QLatin1Char('@')))
            return {};
        for (const QString& selector : selectors.split(QLatin1Char(','))) {
            const QString name = leadingId(selector.trimmed());
            if (name.isEmpty())
                return {};
            names.insert(name);
        }
        at = close + 1;
    }
    return names;
}

bool NamedWidgetSheet::apply(const QString& sheet)
{
    const QSet<QString> names = rootNames(sheet);
    if (!sheet.isEmpty() && names.isEmpty())
        return false;
    undress();
    if (m_sheet.isEmpty() != sheet.isEmpty()) {
        if (sheet.isEmpty())
            qApp->removeEventFilter(this);
        else
            qApp->installEventFilter(this);
    }
    m_sheet = sheet;
    m_names = names;
    if (m_sheet.isEmpty())
        return true;
    const auto widgets = QApplication::allWidgets();
    for (QWidget* w : widgets)
        if (m_names.contains(w->objectName()))
            dress(w);
    return true;
}

void NamedWidgetSheet::dress(QWidget* w) const
{
    // A sheet of the widget's own (set by its code) is left as it is.
    if (!w->styleSheet().isEmpty() && !w->property(dressedProperty).toBool())
        return;
    if (w->styleSheet() == m_sheet)
        return;
    w->setProperty(dressedProperty, true);
    w->setStyleSheet(m_sheet);
}

void NamedWidgetSheet::undress()
{
    if (m_sheet.isEmpty())
        return;
    const auto widgets = QApplication::allWidgets();
    for (QWidget* w : widgets)
        if (w->property(dressedProperty).toBool()) {
            w->setProperty(dressedProperty, QVariant());
            w->setStyleSheet(QString());
        }
}

bool NamedWidgetSheet::eventFilter(QObject* watched, QEvent* event)
{
    // Polish comes before a widget's first showing and before its size is first asked; a
    // widget named after its construction is polished later still.
    if (event->type() == QEvent::Polish && watched->isWidgetType() && m_names.contains(watched->objectName()))
        dress(static_cast<QWidget*>(watched));
    return QObject::eventFilter(watched, event);
}
