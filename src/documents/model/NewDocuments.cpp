/*
 * Works out what a new or opened document starts with: its mode, a free generated name and its
 * first text. Files are classed by extension, new documents by a one-letter kind. The start text
 * comes from a pattern file in the data folder, which is created from the built-in templates when
 * it cannot be read, so later calls find it there.
 */
#include "documents/model/NewDocuments.h"

#include <QDir>
#include <QFileInfo>

#include "core/settings/CodeTemplates.h"
#include "documents/text/TextReader.h"
#include "utils/AtomicFile.h"
#include "core/ProgramFolders.h"
#include "utils/ReferenceTables.h"
#include "core/TextTables.h"
#include "utils/TextPlaces.h"

namespace NewDocuments {

// Only the last extension counts, in any letter case: "a.min.JS" gives mode 1, and a name without
// an extension gives mode 6.
Mode modeForFile(const QString& fileName)
{
    const QString ext = QFileInfo(fileName).suffix().toLower();
    if (ext == QLatin1String("htm") || ext == QLatin1String("html"))
        return {0, 10000};
    if (ext == QLatin1String("js"))
        return {1, 12000};
    if (ext == QLatin1String("php") || ext == QLatin1String("php3") || ext == QLatin1String("phtml") || ext == QLatin1String("inc"))
        return {2, 13000};
    if (ext == QLatin1String("css"))
        return {3, 14000};
    if (ext == QLatin1String("java"))
        return {4, 15000};
    if (ext == QLatin1String("xml"))
        return {5, 16000};
    return {6, 17000};
}

Mode modeForKind(QChar kind)
{
    switch (kind.unicode()) {
    case u'h':
        return {0, 10000};
    case u'j':
        return {1, 12000};
    case u'p':
        return {2, 13000};
    case u'c':
        return {3, 14000};
    case u'x':
        return {5, 16000};
    // An unknown kind gets mode 7, a new text, where modeForFile ends in 6; the second value is
    // 17000 in both.
    default:
        return {7, 17000};
    }
}

QString extensionForKind(QChar kind)
{
    switch (kind.unicode()) {
    case u'h':
        return QStringLiteral(".html");
    case u'p':
        return QStringLiteral(".php");
    case u'j':
        return QStringLiteral(".js");
    // Kinds c and x have a mode above but no extension here, so their generated names stay bare.
    default:
        return {};
    }
}

// Tries 1 to 100 and returns the first name that is not taken; with 1 and 2 in use, number ends as
// 3. Without a test function the first name is accepted.
QString generatedName(QChar kind, bool withExtension, const std::function<bool(const QString&)>& taken, int& number)
{
    const QString ext = withExtension ? extensionForKind(kind) : QString();
    for (number = 1; number <= 100; ++number) {
        const QString name = nrv::texts().word(37) + QLatin1Char(' ') + QString::number(number) + ext;
        if (!taken || !taken(name))
            return name;
    }
    // Once all hundred are taken, 101 is returned without asking, so the caller may get a name
    // already in use.
    number = 101;
    return nrv::texts().word(37) + QStringLiteral(" 101") + ext;
}

QString patternBaseName(QChar kind)
{
    switch (kind.unicode()) {
    case u'h':
        return QStringLiteral("html");
    case u'p':
        return QStringLiteral("php");
    case u'j':
        return QStringLiteral("javascript");
    default:
        return {};
    }
}

namespace {
QString templateText(int n)
{
    QString t = nrv::codeTemplates().templateBody(n);
    // The current templates come first; the built-in one steps in when the entry is missing or
    // empty.
    if (t.isEmpty())
        t = CodeTemplates::entryBody(CodeTemplates::builtinTemplates(), n);
    return t;
}
} // namespace

QString builtinStartText(QChar kind)
{
    const QString note = nrv::texts().general(37);
    switch (kind.unicode()) {
    case u'h': {
        return fillPlaces(templateText(75), note);
    }
    case u'p':
        // The note goes on the same line after template 39, and the body starts on the next line.
        return templateText(39) + QLatin1Char(' ') + note + QLatin1Char('\n') + templateText(43);
    case u'j':
        return templateText(39) + QLatin1Char(' ') + note + QLatin1Char('\n') + templateText(44);
    default:
        return {};
    }
}

QString startText(QChar kind, QString* error)
{
    const QString base = patternBaseName(kind);
    // Leaves before any folder is made: a kind without a pattern name starts empty and touches no
    // disk.
    if (base.isEmpty())
        return {};
    const QString folder = ProgramFolders::dataPath(QStringLiteral("Patterns"));
    const QString file = folder + QLatin1Char('/') + base + QStringLiteral(".ptr");
    // Without the folder nothing can be stored, so the built-in text is used and error stays
    // untouched.
    if (!QDir().mkpath(folder))
        return builtinStartText(kind);
    if (QFileInfo::exists(file)) {
        const ReadResult r = TextReader::readFile(file);
        if (r.error.isEmpty())
            return r.text;
    }
    const QString text = builtinStartText(kind);
    // Stored as UTF-8 with a byte-order mark so accented start texts survive any code page.
    QString err;
    // A failed write is only reported through error; the text is returned all the same, so the new
    // document still gets its start.
    if (!AtomicFile::write(file, QByteArray("\xEF\xBB\xBF") + text.toUtf8(), &err) && error)
        *error = err;
    return text;
}

} // namespace NewDocuments
