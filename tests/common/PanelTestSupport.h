#pragma once
// Fakes of the capabilities the panels use, a small input dialog that hosts panels in the tests
// of their areas, key presses as the window system delivers them, and the captions a menu shows.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMap>
#include <QStringList>

#include "core/capabilities/CommandNames.h"
#include "core/capabilities/DocumentOpener.h"
#include "core/capabilities/Help.h"
#include "core/capabilities/InputPanels.h"
#include "core/panels/ControlTags.h"
#include "core/panels/InputPanel.h"
#include "core/panels/InputPanelHost.h"
#include "core/panels/PanelRegistry.h"

class FakeOpener : public DocumentOpener
{
public:
    void openFile(const QString& path, const QString& jumpTo = QString()) override
    {
        opened << path + (jumpTo.isEmpty() ? QString() : QLatin1Char('@') + jumpTo);
    }
    void openWrittenFile(const QString& path, Encoding encoding) override
    {
        openFile(path);
        encodings << encoding.name();
    }
    void openText(const QString& text) override { texts << text; }
    void openHtmlText(const QString& html) override { htmlTexts << html; }
    void showInFilePanel(const QString& path) override { shown << path; }
    bool isOpen(const QString& path) const override { return tabs.contains(path); }
    QStringList openFiles() const override { return tabs; }
    QStringList recentFiles() const override { return recent; }

    QStringList opened;
    QStringList encodings; // of the files opened as written by a tool
    QStringList texts;
    QStringList htmlTexts; // new web-page documents
    QStringList shown;     // paths shown in the file panel
    QStringList tabs;      // files the document tabs hold
    QStringList recent;    // the reopen list
};

class FakeHelp : public Help
{
public:
    QString topic() const override { return key; }
    void setTopic(const QString& k, const QString& a = QString()) override
    {
        key = k;
        anchor = a;
    }
    void openTopic() override { ++opened; }
    void openPage(const QString& page) override
    {
        key = page;
        ++opened;
    }
    QString commandCaption() const override { return QStringLiteral("Súgó"); }

    QString key;
    QString anchor;
    int opened = 0;
};

class FakeCommandNames : public CommandNames
{
public:
    QString keyHolder(const QString& keyText) const override { return holders.value(keyText.toLower()); }
    QStringList operationNames() const override { return operations; }
    QStringList keyList() const override { return keys; }
    QString assignKey(const QString& name, const QString& keyText) override
    {
        const QString holder = holders.value(keyText.toLower());
        if (!holder.isEmpty())
            return holder;
        assigned.append(name + QLatin1Char('=') + keyText);
        return QStringLiteral("1");
    }

    QHash<QString, QString> holders; // lower-case key text -> caption
    QStringList operations;
    QStringList keys;
    QStringList assigned; // "name=key" of every key given
};

// Hosts panels the way the input dialog does, without its routing and styling: panels shown
// by name, commands by name (a registered one, else a click of the named button). The commands
// that open a panel find it here by name.
class PanelTestHost : public QDialog, public InputPanelHost, public InputPanels
{
public:
    PanelTestHost()
    {
        m_error = new QLabel(this);
        m_error->hide();
    }

    // Every panel of the registry, created and prepared as the dialog prepares them.
    void createFrom(const PanelRegistry& registry)
    {
        for (const PanelSpec& spec : registry.panels())
            add(spec.name, spec.create(*this), spec.size);
        for (InputPanel* p : std::as_const(m_panels))
            p->prepareAtCreation();
    }
    InputPanel* add(const QString& name, InputPanel* p, QSize size = QSize(400, 300))
    {
        p->setParent(this);
        p->setObjectName(name);
        p->resize(size);
        p->hide();
        m_panels.insert(name.toLower(), p);
        return p;
    }

    QDialog* dialog() override { return this; }
    bool showPanel(const QString& caption, const QString& name, const QString& key) override
    {
        InputPanel* p = panel(name);
        if (!p)
            return false;
        setWindowTitle(caption);
        helpKey = key;
        p->show();
        return true;
    }
    InputPanel* panel(const QString& name) const override { return m_panels.value(name.toLower()); }
    InputPanel* inputPanel(const QString& name) override { return panel(name); }
    bool panelShown(const QString& name) const override
    {
        InputPanel* p = panel(name);
        return p && !p->isHidden();
    }
    void registerCommand(const QString& name, Command command) override { m_commands.insert(name.toLower(), std::move(command)); }
    bool runCommand(const QString& name, const QString& senderName = QString()) override
    {
        QObject* sender = senderName.isEmpty() ? static_cast<QObject*>(this) : controls::findNamed(this, senderName);
        if (auto it = m_commands.constFind(name.toLower()); it != m_commands.constEnd()) {
            (*it)(sender ? sender : this);
            return true;
        }
        auto button = qobject_cast<QAbstractButton*>(senderName.isEmpty() ? nullptr : sender);
        if (!button && name.endsWith(QLatin1String("Click")))
            button = controls::findNamedAs<QAbstractButton>(this, name.chopped(5));
        if (!button || !button->isEnabled())
            return false;
        button->click();
        return true;
    }
    QLabel* errorLabel() override { return m_error; }

    QString helpKey;

private:
    QHash<QString, InputPanel*> m_panels;
    QHash<QString, Command> m_commands;
    QLabel* m_error;
};

// A key press and release delivered the way the window system delivers them.
inline void pressKey(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {})
{
    while (w->focusProxy()) // keys reach the widget that takes the focus
        w = w->focusProxy();
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &release);
}

// The captions of menu entries in order, "-" for a separator without a caption.
inline QStringList actionTexts(const QList<QAction*>& actions)
{
    QStringList out;
    for (QAction* a : actions)
        out << (a->isSeparator() && a->text().isEmpty() ? QStringLiteral("-") : a->text());
    return out;
}
