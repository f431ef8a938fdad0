#include "html/wizards/WebsiteFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "documents/save/DocumentEncoder.h"
#include "documents/text/TextReader.h"
#include "html/wizards/PatternFolder.h"
#include "utils/AtomicFile.h"

namespace {
bool writeFile(const QString& path, const QByteArray& bytes, website::Result& result)
{
    QString error;
    if (!AtomicFile::write(path, bytes, &error)) {
        result.error = path + QStringLiteral(": ") + error;
        return false;
    }
    result.written << path;
    return true;
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

namespace website {

bool nameAccepted(const QString& name)
{
    return patterns::isPlainName(name) && !name.trimmed().isEmpty();
}

bool fileNamesAccepted(const WebsitePlan& p)
{
    return (!p.page || patterns::isPlainName(p.pageName)) && (!p.style || patterns::isPlainName(p.styleName))
        && (!p.script || patterns::isPlainName(p.scriptName));
}

QStringList plannedFiles(const WebsitePlan& p)
{
    QStringList names;
    if (p.style)
        names << p.styleName;
    if (p.script)
        names << p.scriptName;
    if (p.page)
        names << p.pageName;
    return names;
}

QStringList existingFiles(const QString& folder, const WebsitePlan& plan)
{
    QStringList found;
    for (const QString& name : plannedFiles(plan))
        if (patterns::isPlainName(name) && QFileInfo::exists(QDir(folder).filePath(name)))
            found << name;
    return found;
}

QString linkedPage(const QString& text, const QString& styleName, const QString& scriptName)
{
    static const QRegularExpression headEnd(QStringLiteral("</head>"), QRegularExpression::CaseInsensitiveOption);
    if (!text.contains(headEnd))
        return text;
    QString page = text;
    if (!styleName.isEmpty())
        page.replace(headEnd, QStringLiteral("<link rel=stylesheet type=text/css href='") + styleName + QStringLiteral("'></head>"));
    if (!scriptName.isEmpty())
        page.replace(headEnd, QStringLiteral("<script language=\"javascript\" src='") + scriptName + QStringLiteral("'></script></head>"));
    return page;
}

Result writeFiles(const QString& folder, const WebsitePlan& p, const QString& patternsFolder)
{
    Result result;
    const QDir dir(folder);
    if (p.style && !writeFile(dir.filePath(p.styleName), QByteArray(), result))
        return result;
    if (p.script
        && !writeFile(dir.filePath(p.scriptName), fileBytes(QDir(patternsFolder).filePath(QStringLiteral("javascript.ptr"))), result))
        return result;
    const QString pageTemplate = QDir(patternsFolder).filePath(QStringLiteral("html.ptr"));
    if (!p.page || !QFileInfo(pageTemplate).isFile())
        return result;
    const ReadResult read = TextReader::readFile(pageTemplate);
    if (!read.error.isEmpty()) {
        result.error = pageTemplate + QStringLiteral(": ") + read.error;
        return result;
    }
    const QString page = linkedPage(read.text, p.style && QFileInfo::exists(dir.filePath(p.styleName)) ? p.styleName : QString(),
                                    p.script && QFileInfo::exists(dir.filePath(p.scriptName)) ? p.scriptName : QString());
    // The page is written in its template's own encoding, mark included: nothing is lost.
    writeFile(dir.filePath(p.pageName), DocumentEncoder::encode(page, Encoding::named(read.encoding)), result);
    return result;
}

} // namespace website
