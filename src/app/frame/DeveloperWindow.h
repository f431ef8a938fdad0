#pragma once
// The developer window ("frmdebug", "Debug"): lines of the form window.component.property:=value
// (or window.property:=value) typed into a memo and run one at a time. The object a line names
// has its simple properties (numbers, switches, enumerations, texts) listed in a grid whose
// values can be edited. Reached only in developer mode, from the developer panel.
#include <QPointer>
#include <QWidget>
#include <functional>

class QPlainTextEdit;
class QTableWidget;

// Finding objects by name and reading and setting their simple properties.
namespace PropertyInspector {
// The named window among `windows` and, when `component` is not empty, its child of that name;
// names are compared without regard to case. Null when missing.
QObject* find(const QList<QObject*>& windows, const QString& window, const QString& component);
// Name and value text of each simple property, in alphabetical order.
QList<QPair<QString, QString>> properties(const QObject* object);
// Sets a simple property from text; false with `error` when there is no such property, its kind
// is not a simple one, or the text does not convert.
bool setProperty(QObject* object, const QString& name, const QString& value, QString* error);

struct Line
{
    QString window, component, property, value;
    bool assigns = false; // the line holds ":="
};
// "window.component.property:=value" or "window.property:=value"; a value keeps its dots.
Line parse(const QString& text);
} // namespace PropertyInspector

class WindowTable;

class DeveloperWindow : public QWidget
{
    Q_OBJECT
public:
    // The lines may name the program's windows: the table's owner (the main window) and the
    // windows of the table made so far.
    explicit DeveloperWindow(const WindowTable& windows);

    // Runs the memo's selection or the caret's line; false (said) when it failed.
    bool runCurrentLine();
    QPlainTextEdit* memo() const { return m_memo; }
    QTableWidget* grid() const { return m_grid; }

private:
    void list(QObject* object);

    const WindowTable& m_windows;
    QPlainTextEdit* m_memo = nullptr;
    QTableWidget* m_grid = nullptr;
    QPointer<QObject> m_listed;
};
