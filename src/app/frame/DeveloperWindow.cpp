/*
 * Reads and sets properties of live objects by name through Qt's meta-object system. A line typed
 * in the memo is split by parse, find turns its names into an object, list shows that object's
 * properties in the grid, and setProperty carries out an assignment if there is one. Editing a
 * value in the grid ends in the same setProperty, on the object that was listed last. Listing and
 * setting share one test of which property types can be handled as text.
 */
#include "app/frame/DeveloperWindow.h"

#include "core/windows/WindowTable.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBlock>
#include <QVBoxLayout>

#include "core/Services.h"

namespace {
// Enums pass because one value has one key name; flags do not, as a value may combine several
// names. A type added here also needs a conversion in setProperty, or its text is handed to the
// property unconverted.
bool isSimple(const QMetaProperty& p)
{
    if (p.isEnumType())
        return !p.isFlagType();
    switch (p.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
    case QMetaType::QString:
        return true;
    default:
        return false;
    }
}

// The search is written out because Qt's own indexOfProperty is case-sensitive, while here
// "Visible" and "visible" mean the same property.
int propertyIndex(const QObject* object, const QString& name)
{
    const QMetaObject* meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i)
        if (name.compare(QLatin1String(meta->property(i).name()), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}
} // namespace

// The first window with the right name decides: if the component is not in it, the result is null
// and later windows are not tried. Null entries are skipped, and an empty component means the
// window itself.
QObject* PropertyInspector::find(const QList<QObject*>& windows, const QString& window, const QString& component)
{
    for (QObject* w : windows) {
        if (!w || w->objectName().compare(window, Qt::CaseInsensitive) != 0)
            continue;
        if (component.isEmpty())
            return w;
        for (QObject* child : w->findChildren<QObject*>())
            if (child->objectName().compare(component, Qt::CaseInsensitive) == 0)
                return child;
        return nullptr;
    }
    return nullptr;
}

QList<QPair<QString, QString>> PropertyInspector::properties(const QObject* object)
{
    QList<QPair<QString, QString>> out;
    if (!object)
        return out;
    const QMetaObject* meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        if (!p.isReadable() || !isSimple(p))
            continue;
        const QVariant value = p.read(object);
        // Enum values are shown as key names, the form setProperty takes back. A value without a
        // key gives an empty text.
        const QString text = p.isEnumType() ? QString::fromLatin1(p.enumerator().valueToKey(value.toInt())) : value.toString();
        out.append({QString::fromLatin1(p.name()), text});
    }
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first.compare(b.first, Qt::CaseInsensitive) < 0; });
    return out;
}

// `error` must not be null; it is written only when the result is false. A null object is reported
// in the same way as an unknown property.
bool PropertyInspector::setProperty(QObject* object, const QString& name, const QString& value, QString* error)
{
    const int index = object ? propertyIndex(object, name) : -1;
    if (index < 0) {
        *error = QStringLiteral("Nincs ilyen tulajdonság: ") + name;
        return false;
    }
    const QMetaProperty p = object->metaObject()->property(index);
    if (!p.isWritable() || !isSimple(p)) {
        *error = QStringLiteral("A tulajdonság nem állítható: ") + name;
        return false;
    }
    QVariant converted;
    bool ok = true;
    // Enums are handled before the switch, because their type ids are not among its cases. The key
    // must match in upper and lower case, unlike the property's name, and an unknown key clears
    // `ok`.
    if (p.isEnumType()) {
        const int key = p.enumerator().keyToValue(value.trimmed().toLatin1().constData(), &ok);
        converted = key;
    } else {
        switch (p.metaType().id()) {
        case QMetaType::Int:
            converted = value.trimmed().toInt(&ok);
            break;
        case QMetaType::UInt:
            converted = value.trimmed().toUInt(&ok);
            break;
        case QMetaType::LongLong:
            converted = value.trimmed().toLongLong(&ok);
            break;
        case QMetaType::Double:
            converted = value.trimmed().toDouble(&ok);
            break;
        case QMetaType::Bool: {
            // Only these four words are accepted. QVariant's own conversion would take nearly any
            // other text, such as "no", for true.
            const QString v = value.trimmed().toLower();
            ok = v == QLatin1String("true") || v == QLatin1String("false") || v == QLatin1String("1") || v == QLatin1String("0");
            converted = v == QLatin1String("true") || v == QLatin1String("1");
            break;
        }
        default:
            // Strings are taken untrimmed, so spaces after ":=" become part of the value.
            converted = value;
        }
    }
    // A failed conversion stops before the write, so the property keeps its value.
    if (!ok || !p.write(object, converted)) {
        *error = QStringLiteral("Érvénytelen érték: ") + value;
        return false;
    }
    return true;
}

// The first ":=" splits the line and later ones belong to the value.
// "frmMain.Button2.visible:=false" gives window "frmMain", component "Button2", property "visible"
// and value "false".
PropertyInspector::Line PropertyInspector::parse(const QString& text)
{
    Line line;
    const qsizetype assign = text.indexOf(QStringLiteral(":="));
    const QString path = (assign < 0 ? text : text.left(assign)).trimmed();
    line.assigns = assign >= 0;
    if (line.assigns)
        line.value = text.mid(assign + 2);
    const QStringList pieces = path.split(QLatin1Char('.'));
    line.window = pieces.value(0).trimmed();
    // With two pieces the second is a property of the window itself, as in "frmMain.windowTitle";
    // a lone piece names just the window. From the third piece on everything is rejoined as the
    // property.
    if (pieces.size() >= 3) {
        line.component = pieces.value(1).trimmed();
        line.property = pieces.mid(2).join(QLatin1Char('.')).trimmed();
    } else {
        line.property = pieces.value(1).trimmed();
    }
    return line;
}

DeveloperWindow::DeveloperWindow(const WindowTable& windows)
    : QWidget(windows.owner(), Qt::Tool | Qt::WindowStaysOnTopHint), m_windows(windows)
{
    setObjectName(QStringLiteral("frmdebug"));
    setWindowTitle(QStringLiteral("Debug"));
    auto* layout = new QVBoxLayout(this);
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("m"));
    layout->addWidget(m_memo, 1);
    auto* buttons = new QHBoxLayout;
    const char* const names[] = {"frmMain", "fBeker", "CDEmodify", "TextOperations"};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(names[i]), this);
        b->setObjectName(QStringLiteral("Button%1").arg(i + 1));
        // The name goes in at the cursor with its dot, and the focus returns to the memo so that
        // typing can continue with the component.
        connect(b, &QPushButton::clicked, this, [this, b] {
            m_memo->insertPlainText(b->text() + QLatin1Char('.'));
            m_memo->setFocus();
        });
        buttons->addWidget(b);
    }
    auto* example = new QPushButton(QStringLiteral("példa"), this);
    example->setObjectName(QStringLiteral("Button5"));
    connect(example, &QPushButton::clicked, this, [this] { m_memo->appendPlainText(QStringLiteral("frmMain.Button2.visible:=false")); });
    buttons->addWidget(example);
    layout->addLayout(buttons);
    m_grid = new QTableWidget(0, 2, this);
    m_grid->setObjectName(QStringLiteral("sg"));
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_grid, 2);
    // An edited value is set on the object listed last.
    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Only the value column is acted on, and only after something has been listed.
        if (!m_listed || item->column() != 1 || m_grid->signalsBlocked())
            return;
        QString error;
        // The property is found by the name in the first column. The rows are sorted, so their
        // numbers say nothing about the property's index.
        const QTableWidgetItem* name = m_grid->item(item->row(), 0);
        if (name && !PropertyInspector::setProperty(m_listed, name->text(), item->text(), &error))
            nrv::messages().showInfo(error, MessageLevel::Plain);
    });
    // The window's commands, on its own keys: a key pressed here is the window's first.
    auto command = [this](const char* name, const QString& caption, const QList<QKeySequence>& keys, auto run) {
        auto* a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcuts(keys);
        // The shortcut works while this window is active, whichever of its children has the focus.
        // The action must also be added to the window below, or its keys would not be heard.
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, run);
        addAction(a);
        return a;
    };
    // Return and the keypad's Enter are different keys to Qt, so both are given. The two commands
    // share one function, since it lists the object either way and assigns only when the line
    // holds ":=".
    const QList<QAction*> lineCommands{command("mirun", QStringLiteral("Sor futtatása"),
                                               {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)},
                                               [this] { runCurrentLine(); }),
                                       command("miproperties", QStringLiteral("Tulajdonságok listázása"),
                                               {QKeySequence(Qt::CTRL | Qt::Key_Space)}, [this] { runCurrentLine(); })};
    command("miexit", QStringLiteral("Bezárás"), {QKeySequence(Qt::Key_Escape)}, [this] { close(); });
    command("micopy", QStringLiteral("Másolás"), {QKeySequence(Qt::CTRL | Qt::Key_C)}, [this] { m_memo->copy(); });
    command("micut", QStringLiteral("Kivágás"), {QKeySequence(Qt::CTRL | Qt::Key_X)}, [this] { m_memo->cut(); });
    command("mipaste", QStringLiteral("Beillesztés"), {QKeySequence(Qt::CTRL | Qt::Key_V)}, [this] { m_memo->paste(); });
    // The memo's own menu offers the line commands too.
    m_memo->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_memo, &QWidget::customContextMenuRequested, this, [this, lineCommands](const QPoint& at) {
        // The caller owns this menu, and popup returns at once, so the menu has to delete itself
        // when it closes. The added actions still belong to the window and survive it.
        QMenu* menu = m_memo->createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addSeparator();
        menu->addActions(lineCommands);
        // For a scrolling widget the signal's point is relative to the viewport, so it is mapped
        // from there.
        menu->popup(m_memo->viewport()->mapToGlobal(at));
    });
    resize(420, 360);
}

// True means that the object was found and that an assignment, if the line had one, succeeded. A
// selection takes precedence over the cursor's line, and a blank line returns false without a
// message.
bool DeveloperWindow::runCurrentLine()
{
    QString text = m_memo->textCursor().selectedText();
    if (text.isEmpty())
        text = m_memo->textCursor().block().text();
    if (text.trimmed().isEmpty())
        return false;
    const PropertyInspector::Line line = PropertyInspector::parse(text);
    QList<QObject*> windows;
    // The main window comes first, so it wins if a window in the table has the same name. Rows
    // that give no window are skipped.
    if (QWidget* main = m_windows.owner())
        windows << main;
    for (const WindowRow& row : WindowTable::rows())
        if (QWidget* w = m_windows.window(row.name))
            windows << w;
    QObject* object = PropertyInspector::find(windows, line.window, line.component);
    if (!object) {
        nrv::messages().showBox(QStringLiteral("Nincs ilyen összetevő: ") + text.trimmed(), Notice::Information);
        return false;
    }
    // Listing comes before the assignment, so the properties are on view even when the name or
    // value is then refused.
    list(object);
    if (!line.assigns || line.property.isEmpty())
        return true;
    QString error;
    if (!PropertyInspector::setProperty(object, line.property, line.value, &error)) {
        nrv::messages().showBox(error, Notice::Information);
        return false;
    }
    return true;
}

void DeveloperWindow::list(QObject* object)
{
    m_listed = object;
    const QList<QPair<QString, QString>> rows = PropertyInspector::properties(object);
    // Filling the cells raises itemChanged, whose handler would write the values straight back to
    // the object just listed. Signals must therefore stay blocked until the last row is in place.
    m_grid->blockSignals(true);
    m_grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        auto* name = new QTableWidgetItem(rows.at(r).first);
        // Names are read-only because the edit handler uses them to find the property.
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        m_grid->setItem(r, 0, name);
        m_grid->setItem(r, 1, new QTableWidgetItem(rows.at(r).second));
    }
    m_grid->blockSignals(false);
}
