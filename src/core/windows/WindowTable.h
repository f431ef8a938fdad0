#pragma once
// The secondary windows of the main window, by name, in creation order. The part that builds a
// window registers a factory for it; the table creates the window on first use, parented to the
// main window, and keeps it until the program ends. A name without a factory stands for a
// window not built yet: creating it fails, and the command that asked says so.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/commands/CommandId.h"

class ActionRegistry;

struct WindowRow
{
    QString name;                        // lower case, compared exactly
    QString className;                   // TfrmKeres ...
    std::optional<ActionId> labelAction; // status label: cleaned caption of this command, or
    int labelWord = -1;                  // ... this word of the words table, or
    QString labelText;                   // ... this text
};

class WindowTable : public QObject
{
    Q_OBJECT
public:
    using Factory = std::function<QWidget*()>;

    static const QVector<WindowRow>& rows();
    static int indexOf(const QString& name); // -1 when the table has no such window

    // `owner` (the main window) parents every window; `commands` (may be null) give the status
    // labels' captions.
    explicit WindowTable(QWidget* owner, QObject* parent = nullptr, const ActionRegistry* commands = nullptr);
    ~WindowTable() override;

    QWidget* owner() const { return m_owner; }
    void setFactory(const QString& name, Factory factory); // an empty factory removes it
    bool hasFactory(const QString& name) const;

    // Creates `name` unless it exists; an empty name creates every window that has a factory
    // and does not exist yet, in table order. Each creation shows "creating ..." on the status
    // bar, and each new window but the switcher the tip on windows. False when the name has no factory (not in the table, or not built yet) or a
    // creation failed, which the information bar reports.
    bool create(const QString& name);
    QWidget* window(const QString& name) const; // nullptr until created

signals:
    // A window was just made (hidden); the main window themes it.
    void created(const QString& name, QWidget* window);

private:
    QString statusLabel(const WindowRow& row) const;
    bool createRow(const WindowRow& row);

    QPointer<QWidget> m_owner;
    const ActionRegistry* m_commands = nullptr;
    QHash<QString, Factory> m_factories;
    QHash<QString, QPointer<QWidget>> m_windows;
};
