/*
 * Decides what to run without touching the disk itself: the caller's `isFile` answers whether a
 * path exists. decide() tries the selection first, then the document's unchanged file, and only
 * then the option for unsaved text. withBaseAddress() is separate and prepares a page that will be
 * run from another folder.
 */
#include "preview/engine/RunTarget.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace RunTarget {

QString tempNameFor(const QString& base, const QString& documentName)
{
    QString name = QFileInfo(base).fileName();
    if (name.isEmpty())
        name = QStringLiteral("tmp");
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot in first place is part of the name, so ".tmp" is kept whole while "tmp.php" becomes
    // "tmp".
    if (dot > 0)
        name.truncate(dot);
    const QString ext = QFileInfo(documentName).suffix();
    return ext.isEmpty() ? name : name + QLatin1Char('.') + ext;
}

QString selectedFile(const QString& selection, const QString& baseFolder, const std::function<bool(const QString&)>& isFile)
{
    QString name = selection.trimmed();
    // Done before the tests, so that a network path such as "\\server\a" turns into "//server/a"
    // and is refused by the "//" test.
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.isEmpty() || baseFolder.isEmpty() || name.contains(QLatin1Char(':')) || name.contains(QLatin1Char('\n'))
        || name.contains(QLatin1String("//")))
        return {};
    // QDir::filePath() returns an absolute path unchanged, so "/img/a.png" must lose its slash to
    // be looked up under the base folder.
    while (name.startsWith(QLatin1Char('/')))
        name.remove(0, 1);
    if (name.isEmpty())
        return {};
    // From "/site/pages", "../css/a.css" becomes "/site/css/a.css".
    const QString path = QDir::cleanPath(QDir(baseFolder).filePath(name));
    return isFile(path) ? path : QString();
}

Decision decide(const Request& request, const std::function<bool(const QString&)>& isFile)
{
    Decision d;
    d.tempName = tempNameFor(request.tempName, request.fileName.isEmpty() ? request.tabName : request.fileName);
    const QString selected = selectedFile(request.selection, request.baseFolder, isFile);
    if (!selected.isEmpty()) {
        d.action = Action::OpenSelectedFile;
        d.target = selected;
        return d;
    }
    const bool saved = !request.fileName.isEmpty();
    // A document never saved has no file to run, so it goes on to the switch even when unmodified.
    if (saved && !request.modified) {
        d.action = Action::RunFile;
        d.target = request.fileName;
        return d;
    }
    switch (request.unsavedMode) {
    case 2:
        d.action = Action::AskThenSave;
        break;
    case 3:
        d.action = Action::Save;
        break;
    default:
        d.action = Action::RunCopy;
        d.neverSaved = !saved;
        break;
    }
    return d;
}

QString withBaseAddress(const QString& page, const QString& documentFolder)
{
    if (documentFolder.isEmpty())
        return page;
    // The character required after the name keeps "<basefont" from counting as a base, and
    // likewise "<header>" as a head.
    static const QRegularExpression base(QStringLiteral("<base[\\s>]"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression head(QStringLiteral("<head(\\s[^>]*)?>"), QRegularExpression::CaseInsensitiveOption);
    if (base.match(page).hasMatch())
        return page;
    const QRegularExpressionMatch m = head.match(page);
    if (!m.hasMatch())
        return page;
    QString folder = QUrl::fromLocalFile(documentFolder).toString(QUrl::FullyEncoded);
    // Without the final slash a browser takes the last part for a file: "a.css" against
    // "/site/pages" would resolve to "/site/a.css".
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    // A bare quote would end the href attribute early.
    folder.replace(QLatin1Char('"'), QStringLiteral("%22"));
    QString out = page;
    out.insert(m.capturedEnd(), QStringLiteral("<base href=\"") + folder + QStringLiteral("\">"));
    return out;
}

} // namespace RunTarget
