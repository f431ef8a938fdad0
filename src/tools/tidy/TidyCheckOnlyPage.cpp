/*
 * Registers a page with the shared popup window and turns the check-only setting into editable
 * text and back. On showing, markedLines() stars the names found in the setting; on saving,
 * checkOnlyList() reads the starred lines back into one string. The constructor must have
 * registered the page before open() can show it.
 */
#include "tools/tidy/TidyCheckOnlyPage.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "core/Services.h"
#include "core/TextTables.h"
#include "core/settings/Settings.h"
#include "core/windows/PopupWindows.h"
#include "tools/tidy/TidyRunner.h"

TidyCheckOnlyPage::TidyCheckOnlyPage(PopupWindows& popups, std::function<QStringList()> configurations, QObject* parent)
    : QObject(parent), m_popups(popups)
{
    PopupWindows::Page page;
    page.size = QSize(410, 250);
    page.modal = true;
    // The object names given here are the ones the other two callbacks search for; a changed name
    // would make findChild() return null there.
    page.make = [](QWidget* parent) {
        auto* w = new QWidget(parent);
        auto* lay = new QVBoxLayout(w);
        lay->setContentsMargins(0, 0, 0, 0);
        auto* label = new QLabel(nrv::texts().general(4), w);
        label->setObjectName(QStringLiteral("lblmemosave"));
        lay->addWidget(label);
        auto* memo = new QPlainTextEdit(w);
        memo->setObjectName(QStringLiteral("memosave"));
        memo->setLineWrapMode(QPlainTextEdit::NoWrap);
        lay->addWidget(memo, 1);
        return w;
    };
    // The names are asked for at each showing, so configurations added since the last one appear.
    // Without a function the memo is empty.
    page.showing = [configurations = std::move(configurations)](QWidget* w) {
        const QStringList names = configurations ? configurations() : QStringList();
        w->findChild<QPlainTextEdit*>(QStringLiteral("memosave"))
            ->setPlainText(markedLines(names, nrv::settings().text(Setting::TidyOnlyResult)).join(QLatin1Char('\n')));
    };
    // The stored list comes from the memo alone: a name whose line was deleted loses its mark too.
    page.save = [](QWidget* w) {
        const QString text = w->findChild<QPlainTextEdit*>(QStringLiteral("memosave"))->toPlainText();
        nrv::settings().setText(Setting::TidyOnlyResult, checkOnlyList(text.split(QLatin1Char('\n'))));
    };
    popups.setPage(kPage, std::move(page));
}

bool TidyCheckOnlyPage::open(const QString& caption)
{
    return m_popups.exec(kPage, caption);
}

QStringList TidyCheckOnlyPage::markedLines(const QStringList& names, const QString& checkOnlyList)
{
    QStringList lines;
    for (const QString& name : names)
        lines << (TidyRunner::isCheckOnly(name, checkOnlyList) ? QLatin1Char('*') + name : name);
    return lines;
}

QString TidyCheckOnlyPage::checkOnlyList(const QStringList& lines)
{
    QStringList names;
    for (const QString& line : lines) {
        // Blanks around the star and the name do not matter: " * indent " gives "indent", while a
        // lone "*" is dropped.
        const QString t = line.trimmed();
        if (t.startsWith(QLatin1Char('*')) && !t.mid(1).trimmed().isEmpty())
            names << t.mid(1).trimmed();
    }
    // The blank is the separator TidyRunner::isCheckOnly() looks for.
    return names.join(QLatin1Char(' '));
}
