#include "platform/ShellRoutines.h"

#include <QAbstractItemModel>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeDatabase>
#include <QScrollBar>

#include "core/RoutineContext.h"
#include "core/Services.h"
#include "core/TextTables.h"

bool ShellFileInfo(const QString& file, ShellFileInfoRecord& info, bool largeIcon)
{
    info = {};
    if (file.isEmpty())
        return false;
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(file, QMimeDatabase::MatchExtension);
    info.typeName = mime.comment();
    info.icon = QIcon::fromTheme(mime.iconName(), QIcon::fromTheme(mime.genericIconName()));
    if (info.icon.isNull() && qobject_cast<QApplication*>(QCoreApplication::instance()))
        info.icon = QFileIconProvider().icon(QFileIconProvider::File);
    Q_UNUSED(largeIcon);   // callers pick the size when painting
    return mime.isValid();
}

void FlashIfInactive()
{
    const IRoutineContext& c = nrv::routineContext();
    if (!c.loaded() || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    if (QApplication::activeWindow())
        return;
    if (QWidget* w = c.mainWindow())
        QApplication::alert(w, 2600);   // about four flashes of 650 ms
}

bool IsKeyDown(int virtualKey)
{
    const Qt::KeyboardModifiers m = QGuiApplication::queryKeyboardModifiers();
    switch (virtualKey) {
    case 16: return m.testFlag(Qt::ShiftModifier);
    case 17: return m.testFlag(Qt::ControlModifier);
    case 18: return m.testFlag(Qt::AltModifier);
    case 91: case 92: return m.testFlag(Qt::MetaModifier);
    default: return false;
    }
}

void PlainMessage(const QString& text)
{
    nrv::messages().ShowM(text.isEmpty() ? QStringLiteral("\"\"") : text, QStringLiteral("info"));
}

bool InfoUnlessQuiet(bool ok, const QString& message)
{
    if (!ok)
        nrv::messages().ShowInfo(message, 0, false);
    return ok;
}

bool IsMissingValue(const QString& value, const QString& fieldName)
{
    if (!value.isEmpty())
        return false;
    nrv::messages().ShowInfo(LangMes(105) + QLatin1Char('\n') + fieldName, 0, true);
    return true;
}

bool NotInGridColumn(const QString& text, const QAbstractItemModel* grid, int column)
{
    if (!grid)
        return true;
    for (int row = 0; row < grid->rowCount(); ++row) {
        if (nrv::routineContext().closing())
            return true;
        if (grid->index(row, column).data().toString() == text)
            return false;
    }
    return true;
}

QString AskUniqueCommandName(const QString& name, bool ask)
{
    IRoutineContext& c = nrv::routineContext();
    const QStringList titles = c.userOperationTitles();
    const QStringList commands = c.userCommandNames();
    QString candidate = name;
    bool first = true;
    while (!c.closing()) {
        if (ask && (!first || candidate.isEmpty())) {
            if (!c.inputText(LangWords(11), QString(), candidate))
                return {};
        }
        first = false;
        if (candidate.isEmpty())
            return {};
        if (!titles.contains(candidate, Qt::CaseInsensitive) && !commands.contains(candidate))
            return candidate;
        nrv::messages().ShowInfo(QString(LangMes(5)).replace(QLatin1String("%s"), QLatin1String("\n")), 0, true);
        if (!ask)
            return {};
    }
    return {};
}

bool GetScrollPosition(const QWidget* control, QPoint& position)
{
    const auto* area = qobject_cast<const QAbstractScrollArea*>(control);
    if (!area)
        return false;
    position = QPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
    return true;
}

void RefreshExternalBrowsers()
{
    nrv::routineContext().refreshExternalBrowsers();
}
