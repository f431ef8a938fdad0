#include "utils/TemplateVars.h"
#include "utils/ReferenceTables.h"
#include "utils/TextSearch.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QLocale>
#include <QThread>
#include <functional>

#include "utils/DateTimePattern.h"
#include "utils/FileRoutines.h"
#include "utils/ProgramFolders.h"
#include "core/RoutineContext.h"
#include "core/Services.h"
#include "core/TextTables.h"

namespace {
const QString kPatternStart = QStringLiteral("$DateTimeToString(");

const QStringList& variableNames()
{
    static const QStringList names = {
        QStringLiteral("$UserName$"), QStringLiteral("$ComputerName$"), QStringLiteral("$Date$"),
        QStringLiteral("$Path$"), QStringLiteral("$PathFile$"), QStringLiteral("$File$"),
        QStringLiteral("$SeletedText$"), QStringLiteral("$WordAtCursor$"), QStringLiteral("$ActualLine$"),
        QStringLiteral("$WordAtMouse$"), QStringLiteral("$ApplicationExe$"), QStringLiteral("$ApplicationExe/$"),
        QStringLiteral("$ClipboardText$"), QStringLiteral("$ActualProgLanguage$")};
    return names;
}

QString variableList()
{
    return QStringList{QStringLiteral("$SeletedText$"), QStringLiteral("$WordAtCursor$"),
                       QStringLiteral("$WordAtMouse$"), QStringLiteral("$ActualLine$"),
                       QStringLiteral("$ActualProgLanguage$"), QStringLiteral("-"),
                       QStringLiteral("$ClipboardText$"), QStringLiteral("-"), QStringLiteral("$UserName$"),
                       QStringLiteral("$ComputerName$"), QStringLiteral("$Date$"),
                       QStringLiteral("$DateTimeToString()$"), QStringLiteral("$Path$"), QStringLiteral("$PathFile$"),
                       QStringLiteral("$File$"), QStringLiteral("$ApplicationExe$"),
                       QStringLiteral("$ApplicationExe/$"), QStringLiteral("-"), QStringLiteral("$repeat_begin$"),
                       QStringLiteral("$repeat_end$"), QStringLiteral("$repeat_index$")}
        .join(QLatin1Char('\n'));
}

QString clipboardText()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread())
        return {};
    const QClipboard* cb = QGuiApplication::clipboard();
    return cb ? cb->text() : QString();
}

// The token "$DateTimeToString(...)$" starting at i (up to the next "$" or the end).
QString patternTokenAt(const QString& text, qsizetype i)
{
    const qsizetype close = text.indexOf(QLatin1Char('$'), i + 1);
    return text.mid(i, close < 0 ? -1 : close - i + 1);
}

QString patternOf(const QString& token)
{
    const qsizetype open = token.indexOf(QLatin1Char('('));
    const qsizetype close = token.indexOf(QLatin1Char(')'), open + 1);
    return token.mid(open + 1, close < 0 ? -1 : close - open - 1);
}

// Kind of a file by its extension: 1 page, 2 image, 3 script, 4 PHP, 5 style sheet, 0 other.
int fileKind(const QString& name)
{
    const qsizetype cut = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= cut)
        return 0;
    const QString ext = name.mid(dot + 1).toLower();
    static const QStringList images = {"png", "jpg", "jpeg", "gif", "bmp", "ico", "emf", "wmf", "tif", "tiff",
                                       "svg", "webp"};
    if (ext == QLatin1String("htm") || ext == QLatin1String("html"))
        return 1;
    if (images.contains(ext))
        return 2;
    if (ext == QLatin1String("js"))
        return 3;
    if (ext == QLatin1String("php") || ext == QLatin1String("php3") || ext == QLatin1String("phtml")
        || ext == QLatin1String("inc"))
        return 4;
    if (ext == QLatin1String("css"))
        return 5;
    return 0;
}

} // namespace

QString ExpandTemplateVars(const QString& text, bool listOnly)
{
    if (listOnly)
        return variableList();
    if (text.isEmpty())
        return {};
    const IRoutineContext& c = nrv::routineContext();
    const bool editor = c.hasActiveDocument();
    const QDateTime now = QDateTime::currentDateTime();

    // Which variables occur spelled exactly; only those are replaced, in any case.
    const QStringList& names = variableNames();
    QSet<QString> present;
    for (const QString& n : names)
        if (text.contains(n))
            present.insert(n.toLower());
    QSet<QString> patternTokens;
    for (qsizetype at = text.indexOf(kPatternStart); at >= 0; at = text.indexOf(kPatternStart, at + 1))
        patternTokens.insert(patternTokenAt(text, at).toLower());
    if (present.isEmpty() && patternTokens.isEmpty())
        return text;

    const QString pathFile = editor ? c.activeFileName() : DocumentBaseDir(false, true);
    auto valueOf = [&](const QString& lowerName) -> QString {
        if (lowerName == QLatin1String("$username$"))
            return GetUserNameText();
        if (lowerName == QLatin1String("$computername$"))
            return GetComputerNameText();
        if (lowerName == QLatin1String("$date$"))
            return QLocale().toString(now, QLocale::ShortFormat);
        if (lowerName == QLatin1String("$path$"))
            return DocumentBaseDir(false, true);
        if (lowerName == QLatin1String("$pathfile$"))
            return pathFile;
        if (lowerName == QLatin1String("$file$"))
            return pathFile.endsWith(QLatin1Char('/')) ? QString() : QFileInfo(pathFile).fileName();
        if (lowerName == QLatin1String("$seletedtext$"))
            return editor ? c.selectedText() : QString();
        if (lowerName == QLatin1String("$wordatcursor$"))
            return editor ? c.wordAtCursor() : QString();
        if (lowerName == QLatin1String("$actualline$"))
            return editor ? c.actualLine() : QString();
        if (lowerName == QLatin1String("$wordatmouse$"))
            return editor ? c.wordAtMouse() : QString();
        if (lowerName == QLatin1String("$applicationexe$") || lowerName == QLatin1String("$applicationexe/$"))
            return QCoreApplication::applicationFilePath();
        if (lowerName == QLatin1String("$clipboardtext$"))
            return clipboardText();
        if (lowerName == QLatin1String("$actualproglanguage$")) {
            const QString lang = editor ? c.progLanguageAtCaret() : QString();
            const QString general = QLatin1Char('<') + LangWords(130) + QLatin1Char('>');
            return lang.compare(general, Qt::CaseInsensitive) == 0 ? QString() : lang;
        }
        return {};
    };

    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (text.at(i) != QLatin1Char('$')) {
            const qsizetype next = text.indexOf(QLatin1Char('$'), i);
            const qsizetype end = next < 0 ? text.size() : next;
            out += QStringView(text).mid(i, end - i);
            i = end;
            continue;
        }
        const QStringView rest = QStringView(text).mid(i);
        if (!patternTokens.isEmpty() && rest.startsWith(kPatternStart, Qt::CaseInsensitive)) {
            const QString token = patternTokenAt(text, i);
            if (patternTokens.contains(token.toLower())) {
                out += FormatDateTimePattern(patternOf(token), now);
                i += token.size();
                continue;
            }
        }
        bool done = false;
        for (const QString& n : names) {
            if (rest.startsWith(n, Qt::CaseInsensitive) && present.contains(n.toLower())) {
                out += valueOf(n.toLower());
                i += n.size();
                done = true;
                break;
            }
        }
        if (!done)
            out += text.at(i++);
    }
    return out;
}

QString AttributeText(const QString& name, const QString& value, bool space)
{
    if (value.isEmpty())
        return {};
    QString r = name + QLatin1Char('=') + QuoteValue(value, QString(), QStringLiteral(" "));
    if (space)
        r += QLatin1Char(' ');
    return r;
}

QString BuildFileTag(const QString& file, const QString& linkText, bool nameAsText, bool, bool relative,
                     bool noMeasuring, bool forceLink)
{
    QString address = file;
    if (relative && !file.isEmpty() && !HasBrowserPrefix(file))
        address = QDir(DocumentBaseDir(false, true)).relativeFilePath(file);
    QString text = linkText;
    if (nameAsText)
        text = QFileInfo(file).fileName();
    if (address.isEmpty())
        return {};
    if (HasBrowserPrefix(file))
        noMeasuring = true;
    const IRoutineContext& c = nrv::routineContext();
    const QString q = QuoteValue(address, QString(), QStringLiteral(" "));
    const int kind = forceLink ? 0 : fileKind(address);
    switch (kind) {
    case 2: {
        if (noMeasuring) {
            QString tag = c.fillCodeTemplate(20, QStringLiteral("name=|src=") + q);
            return tag.replace(QLatin1String(" 'width' 'height' "), QLatin1String(" "));
        }
        nrv::messages().ShowInfo(LangEgy(60), 0, false);
        QSize size;
        const QString full = AbsoluteFromBase(file, DocumentBaseDir(false, true));
        if (FileExistsCheck(full)) {
            QImageReader reader(full);
            size = reader.size();
            if (!size.isValid()) {
                nrv::messages().ShowInfo(QString(LangMes(158)).replace(QLatin1String("%s"), QLatin1String("\n")), 1, true);
                size = QSize(0, 0);
            }
        } else {
            size = QSize(0, 0);
        }
        return c.fillCodeTemplate(20, QStringLiteral("name=|src=%1|width=%2|height=%3")
                                          .arg(q, QString::number(size.width()), QString::number(size.height())));
    }
    case 3:
        return c.fillCodeTemplate(32, QStringLiteral("|src=") + q);
    case 4:
        return c.fillCodeTemplate(33, QStringLiteral("|src=") + q + QLatin1Char('|')).remove(QLatin1String(" src="));
    case 5:
        return c.codeTemplate(49).replace(QLatin1String("%s"), q);
    default:
        return c.fillCodeTemplate(25, QStringLiteral("|href=") + q) + text + c.codeTemplate(23);
    }
}

void InsertAndSelect(const QString& text)
{
    nrv::routineContext().insertAndSelect(text);
}
