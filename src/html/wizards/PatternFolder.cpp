/*
 * Groups the entries of a folder into kinds by extension and turns user text into extensions and
 * names. A kind's label carries its extension in brackets, and extensionOfLabel() takes it out
 * again, so the two must keep the same form.
 */
#include "html/wizards/PatternFolder.h"

#include <QDir>
#include <QFileInfo>

#include "core/TextTables.h"
#include "utils/FileRoutines.h"

namespace {
struct KnownKind
{
    const char* extension;
    int text;
};
const KnownKind kKnownKinds[] = {{".ins", 266}, {".cde", 267}, {".men", 268}, {".ptr", 269}, {".clp", 270}, {".src", 280}};

// The extension of a name as the folder lists it: from the last point; a name with none has "".
QString extensionOf(const QString& name)
{
    // "a.b.ptr" gives ".ptr". A point in first place does not count, so a file named ".ptr" has no
    // extension.
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot <= 0 ? QString() : name.mid(dot);
}
} // namespace

namespace patterns {

QString kindLabel(const QString& extension)
{
    for (const KnownKind& k : kKnownKinds)
        if (extension == QLatin1String(k.extension)) // the case matters: ".PTR" is a kind of its own
            return nrv::texts().general(k.text) + QStringLiteral(" (") + extension + u')';
    // An unknown ".foo" becomes "FOO állományok (.foo)".
    const QString name = extension.mid(1).toUpper();
    return QStringLiteral("%1 állományok").arg(name.isEmpty() ? QStringLiteral("Kiterjesztés nélküli") : name) + QStringLiteral(" (")
        + extension + u')';
}

QList<Kind> kinds(const QString& folder)
{
    QList<Kind> found;
    QStringList seen;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QString& name : names) {
        const QString ext = extensionOf(name);
        // Entries without an extension form no kind, so the browser does not list them.
        if (ext.isEmpty() || seen.contains(ext))
            continue;
        seen << ext;
        found.append({ext, kindLabel(ext)});
    }
    return found;
}

QString extensionOfLabel(const QString& label)
{
    if (!label.endsWith(u')'))
        return QString();
    // The last bracket counts, as the text before it may hold others. In "X (.ptr)" it is at 2 of
    // 8 characters, so 4 are taken from 3.
    const qsizetype open = label.lastIndexOf(u'(');
    return open < 0 ? QString() : label.mid(open + 1, label.size() - open - 2);
}

int preferredKind(const QList<Kind>& kinds)
{
    for (qsizetype i = 0; i < kinds.size(); ++i)
        if (kinds.at(i).extension == QLatin1String(".ptr"))
            return int(i);
    return kinds.isEmpty() ? -1 : 0;
}

QStringList filesOfKind(const QString& folder, const QString& extension)
{
    QStringList names;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name))
        if (extensionOf(name) == extension)
            names << name.left(name.size() - extension.size());
    return names;
}

QString extensionOfBox(const QString& text)
{
    // " ptr text" gives ".ptr"; blank text stays empty, without a point.
    QString ext = text.trimmed().section(u' ', 0, 0);
    if (!ext.isEmpty() && !ext.startsWith(u'.'))
        ext.prepend(u'.');
    return ext;
}

bool isPlainName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(u'/') && !name.contains(u'\\')
        && isValidFileName(name);
}

} // namespace patterns
