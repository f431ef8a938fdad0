/*
 * Sets up a settings page with one checkbox per view and a delay, and registers it with the popup
 * windows at construction. Its make function creates the widgets, showing fills them from the
 * settings and save writes them back; the last two find the widgets by object name. The checks are
 * stored as a text of 1s and 0s whose positions follow entries(), so that order is part of the
 * stored format.
 */
#include "preview/AutoRefreshPage.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/Services.h"
#include "core/TextTables.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/settings/Settings.h"
#include "core/windows/PopupWindows.h"

namespace {
// Turns a menu caption into plain text: "&Content..." becomes "Content".
QString cleaned(QString text)
{
    return text.remove(QLatin1Char('&')).remove(QStringLiteral("...")).trimmed();
}
} // namespace

AutoRefreshPage::AutoRefreshPage(PopupWindows& popups, ActionRegistry& actions, QObject* parent)
    : QObject(parent), m_popups(popups), m_actions(actions)
{
    const auto previewCommands = actions.forArea<Area::Preview>();
    PopupWindows::Page page;
    page.size = QSize(415, 185);
    page.modal = true;
    page.helpKey = QStringLiteral("autorefresh");
    page.make = [this](QWidget* parent) {
        auto* w = new QWidget(parent);
        auto* lay = new QVBoxLayout(w);
        lay->setContentsMargins(0, 0, 0, 0);
        auto* label = new QLabel(QStringLiteral("Frissítendő összetevők"), w);
        label->setObjectName(QStringLiteral("lbl_autorefresh"));
        lay->addWidget(label);
        auto* list = new QListWidget(w);
        list->setObjectName(QStringLiteral("lstautorefresh"));
        for (const QString& entry : entries()) {
            auto* item = new QListWidgetItem(entry, list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // The item needs a check state to show a checkbox at all; the stored state is set
            // later, in showing.
            item->setCheckState(Qt::Unchecked);
        }
        lay->addWidget(list, 1);
        auto* delayLabel = new QLabel(QStringLiteral("Késleltetés"), w);
        delayLabel->setObjectName(QStringLiteral("lbl_autorefresh1"));
        lay->addWidget(delayLabel);
        auto* delay = new QSpinBox(w);
        delay->setObjectName(QStringLiteral("edtautorefresh"));
        delay->setRange(1, 100000);
        delay->setSuffix(QStringLiteral(" ms"));
        lay->addWidget(delay);
        return w;
    };
    page.showing = [](QWidget* w) {
        auto* list = w->findChild<QListWidget*>(QStringLiteral("lstautorefresh"));
        const QList<bool> checked = checkedOf(nrv::settings().text(Setting::ProgramAutoRefreshWindow), list->count());
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setCheckState(checked.value(i) ? Qt::Checked : Qt::Unchecked);
        const int delay = nrv::settings().integer(Setting::ProgramAutoRefreshDelay);
        // A delay of zero or less counts as not set and shows as 200 ms; the spin box alone would
        // raise it to its minimum of 1.
        w->findChild<QSpinBox*>(QStringLiteral("edtautorefresh"))->setValue(delay > 0 ? delay : 200);
    };
    page.save = [](QWidget* w) {
        auto* list = w->findChild<QListWidget*>(QStringLiteral("lstautorefresh"));
        QList<bool> checked;
        for (int i = 0; i < list->count(); ++i)
            checked << (list->item(i)->checkState() == Qt::Checked);
        nrv::settings().setText(Setting::ProgramAutoRefreshWindow, flagsOf(checked));
        // The views read both settings each time they wait for a refresh.
        nrv::settings().setText(Setting::ProgramAutoRefreshDelay,
                                QString::number(w->findChild<QSpinBox*>(QStringLiteral("edtautorefresh"))->value()));
    };
    popups.setPage(kPage, std::move(page));
    previewCommands.handle(cmd::miautorefresh, this, [this] { open(); });
}

// A command missing from the registry gives an empty entry instead of being left out, so the list
// stays at five and later views keep their position in the setting.
QStringList AutoRefreshPage::entries() const
{
    const auto caption = [this](ActionId id) { return m_actions.contains(id) ? cleaned(m_actions.text(id)) : QString(); };
    const auto tip = [this](ActionId id) {
        return m_actions.contains(id) ? cleaned(m_actions.hint(id).section(QLatin1Char('|'), 0, 0)) : QString();
    };
    return {nrv::texts().word(157), caption(cmd::mi_overview), caption(cmd::mi_content), caption(cmd::mi_cssbar),
            tip(cmd::mi_testbrowsers)};
}

// With a count of 5, "10100" checks the first and third views, while "101" checks none because its
// length differs. Any character but 1 counts as unchecked.
QList<bool> AutoRefreshPage::checkedOf(const QString& stored, int count)
{
    QList<bool> checked(count, false);
    if (stored.size() != count)
        return checked;
    for (int i = 0; i < count; ++i)
        checked[i] = stored.at(i) == QLatin1Char('1');
    return checked;
}

QString AutoRefreshPage::flagsOf(const QList<bool>& checked)
{
    QString text;
    for (bool on : checked)
        text += on ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

bool AutoRefreshPage::open()
{
    // The title uses the part of the hint before the first bar: "Short|Long" gives "Short".
    const QString hint =
        m_actions.contains(cmd::mi_autorefresh) ? cleaned(m_actions.hint(cmd::mi_autorefresh).section(QLatin1Char('|'), 0, 0)) : QString();
    return m_popups.exec(kPage, hint + QStringLiteral(" - ") + nrv::texts().word(28));
}
