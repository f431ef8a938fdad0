#include "files/linkcheck/LinkCheckPatterns.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/ProgramFolders.h"
#include "utils/AtomicFile.h"
#include "utils/EncodingDetect.h"

namespace LinkCheckPatterns {

QStringList builtinRows()
{
    // The table rows stand twice, as they always have; the checker takes each once.
    return {
        QStringLiteral("html|a|href"),          QStringLiteral("html|img|src"),       QStringLiteral("html|link|href"),
        QStringLiteral("html|script|src"),      QStringLiteral("html|iframe|src"),    QStringLiteral("html|frame|src"),
        QStringLiteral("html|form|action"),     QStringLiteral("html|embed|src"),     QStringLiteral("html|applet|code"),
        QStringLiteral("html|base|href"),       QStringLiteral("html|area|href"),     QStringLiteral("html|head|profile"),
        QStringLiteral("html|html|xmlns"),      QStringLiteral("html|ins|cite"),      QStringLiteral("html|table|background"),
        QStringLiteral("html|tr|background"),   QStringLiteral("html|td|background"), QStringLiteral("html|tr|background"),
        QStringLiteral("html|td|background"),   QStringLiteral("style|url|(|)"),      QStringLiteral("style|@import|''|''"),
        QStringLiteral("php|include|''|''"),    QStringLiteral("php|require|''|''"),  QStringLiteral("php|file_get_contents|''|''"),
        QStringLiteral("script|require|''|''"), QStringLiteral("script|from|''|''"),
    };
}

QString fileName()
{
    return ProgramFolders::dataPath(QStringLiteral("Patterns/linkcontrol.lst"));
}

QStringList load(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return builtinRows();
    QStringList rows;
    for (const QString& line : bodyBytesToText(f.readAll()).split(QLatin1Char('\n')))
        if (const QString row = line.trimmed(); !row.isEmpty())
            rows << row;
    return rows;
}

bool ensureFile(const QString& path, QString* error)
{
    if (QFileInfo::exists(path))
        return true;
    QDir().mkpath(QFileInfo(path).absolutePath());
    return AtomicFile::write(path, builtinRows().join(QStringLiteral("\r\n")).append(QStringLiteral("\r\n")).toUtf8(), error);
}

QString displayText(const QString& row)
{
    return row.split(QLatin1Char('|')).join(QStringLiteral(" > "));
}

QString rowOf(const QString& displayText)
{
    return displayText.split(QStringLiteral(" > ")).join(QLatin1Char('|'));
}

} // namespace LinkCheckPatterns
