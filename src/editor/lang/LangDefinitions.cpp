/*
 * Keeps the language definitions as plain lines and answers questions from them: a value by
 * section and key, an item by number, the block marker at a position, the language at the caret.
 * Loading turns the lines into two tables, the item lists and the block markers, and the getters
 * load on first use when the item lists are empty. Single values are found in the lines and
 * remembered in a cache. The tables and the cache both derive from the lines, so code that
 * replaces the lines must empty them too. Language detection keeps its result in
 * ActualProgLanguage, which later calls may return again.
 */
#include "editor/lang/LangDefinitions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QUrl>

#include "utils/AtomicFile.h"
#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "utils/TextPlaces.h"

namespace {
const QString kDefinitionCrLf = QStringLiteral("\r\n");
// Groups are split by "|"; within a group the first token names the language and the others are
// extensions. "css" is found in "STYLE,css" and gives "style". Used only while the setting is
// empty.
const QString kDefaultExtensions = QStringLiteral("|HTML,htm,html|XML,xhtm,xml,xhtml|STYLE,css|SCRIPT,js,vb|PHP,php,php3|JSP,jsp");

// Blanks and control characters at both ends go.
QString trimControls(const QString& s)
{
    // The limit is code 32, so a no-break space stays, unlike with QString::trimmed, while control
    // characters go. Text made only of blanks gives an empty string.
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b).unicode() <= 32)
        ++b;
    while (e > b && s.at(e - 1).unicode() <= 32)
        --e;
    return s.mid(b, e - b);
}

bool isSectionLine(const QString& line)
{
    // A blank after the closing bracket makes the line an ordinary one. The lookups are just as
    // strict, since they search for the exact header line.
    return line.size() >= 2 && line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'));
}

// One place in a layout table: the index in the array is the item number minus one, because item 0
// is the language's name.
struct ItemKey
{
    const char* key;
    // Puts one blank at both ends of the value, so that a list like "b u i" becomes " b u i " and
    // its first and last names also stand between blanks.
    bool pad;
};

// Keys of items 1-21 for the three layouts; nullptr means an empty item.
const ItemKey kHtmlLayout[21] = {{"TagCharBegin", false},
                                 {"TagCharEnd", false},
                                 {"EndTagPrefix", false},
                                 {"CheckedText_if empty check all text", false},
                                 {"TagsWithoutEndTag", false},
                                 {"CaseSensitive", false},
                                 {"OverView_TagsWithEndTagButNotVisible", true},
                                 {"SkippedSubCode", false},
                                 {"SingleLineComment", false},
                                 {"MultiLineCommentBegin", false},
                                 {"MultiLineCommentEnd", false},
                                 {"TextDelimiter", false},
                                 {"OverView_IndentEnabled", false},
                                 {"OverView_InsertTextonDblClick", false},
                                 {"DelimiterChars", false},
                                 {"OverView_ParamDivider", false},
                                 {"OverView_Groups", false},
                                 {"OverView_TagsWithoutEndTagAndVisible", true},
                                 {"Help_SiteSearch", false},
                                 {"Clip_Filename", false},
                                 {"CHM_Filename", false}};
// Items 6, 9 to 16 and 19 to 21 use the same keys in the three layouts, so callers may ask for
// them without knowing the language. The other numbers depend on the layout; here 4, 5, 7, 8, 17
// and 18 are empty.
const ItemKey kXmlLayout[21] = {{"TagCharBegin", false},
                                {"TagCharEnd", false},
                                {"EndTagPrefix", false},
                                {nullptr, false},
                                {nullptr, false},
                                {"CaseSensitive", false},
                                {nullptr, false},
                                {nullptr, false},
                                {"SingleLineComment", false},
                                {"MultiLineCommentBegin", false},
                                {"MultiLineCommentEnd", false},
                                {"TextDelimiter", false},
                                {"OverView_IndentEnabled", false},
                                {"OverView_InsertTextonDblClick", false},
                                {"DelimiterChars", false},
                                {"OverView_ParamDivider", false},
                                {nullptr, false},
                                {nullptr, false},
                                {"Help_SiteSearch", false},
                                {"Clip_Filename", false},
                                {"CHM_Filename", false}};
// The layout for sections other than html and xml. Items 7 and 8 are the block markers, which
// languageBlockMarkerAt reads by number; moving them here means changing it as well. The built-in
// text has no OverView_ShowedGroups, so item 17 is empty there.
const ItemKey kCodeLayout[21] = {{"OverView_Keyword", false},
                                 {"BlockBegin", false},
                                 {"BlockEnd", false},
                                 {"ParamListBegin", false},
                                 {"ParamListend", false},
                                 {"CaseSensitive", false},
                                 {"HtmlBlockBegin", false},
                                 {"HtmlBlockEnd", false},
                                 {"SingleLineComment", false},
                                 {"MultiLineCommentBegin", false},
                                 {"MultiLineCommentEnd", false},
                                 {"TextDelimiter", false},
                                 {"OverView_IndentEnabled", false},
                                 {"OverView_InsertTextonDblClick", false},
                                 {"DelimiterChars", false},
                                 {"OverView_ParamDivider", false},
                                 {"OverView_ShowedGroups", false},
                                 {nullptr, false},
                                 {"Help_SiteSearch", false},
                                 {"Clip_Filename", false},
                                 {"CHM_Filename", false}};

QStringList splitLines(const QString& text)
{
    // The pair must be replaced before the single carriage return. The other way round, "a\r\nb"
    // would get an extra empty line, and an empty line ends a section.
    QString t = text;
    t.replace(kDefinitionCrLf, QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = t.split(QLatin1Char('\n'));
    // A final line break ends the last line; it does not start another one.
    if (!lines.isEmpty() && lines.last().isEmpty() && t.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    return lines;
}

QString decodeFile(const QByteArray& bytes)
{
    // A byte order mark decides the encoding and is cut off before decoding: two bytes for UTF-16,
    // three for UTF-8. Without a mark the bytes are taken as UTF-8, which is how
    // loadLanguageDefinitions writes the file.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder dec(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        return dec.decode(bytes.mid(2));
    }
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    return QString::fromUtf8(bytes);
}
} // namespace

LangDefinitions::LangDefinitions()
{
    // Only the lines are set here. The file is not touched until a getter or an explicit load
    // needs the tables.
    m_lines = splitLines(defaultText());
}

QString LangDefinitions::filePath()
{
    return ProgramFolders::dataPath(QStringLiteral("Data/programmodes.ini"));
}

void LangDefinitions::setText(const QString& text)
{
    // The tables and the cache describe the old lines, so they go together with them. Empty item
    // lists also make the next getter build them anew, and definitionsLoaded is emitted only then.
    m_lines = splitLines(text);
    m_itemLists.clear();
    m_blockTable.clear();
    m_valueCache.clear();
}

QString LangDefinitions::autoModeCaption()
{
    // The leading "<" sets the special modes apart from language names; detectLanguageAt relies on
    // it.
    return QStringLiteral("<Auto - Aktuális hely a kódban>");
}
QString LangDefinitions::highlighterModeCaption()
{
    return QStringLiteral("<Aktuális színkiemelő>");
}
QString LangDefinitions::generalModeCaption()
{
    return QLatin1Char('<') + nrv::texts().word(130) + QLatin1Char('>');
}
bool LangDefinitions::isGeneralMode(const QString& caption)
{
    return caption.compare(generalModeCaption(), Qt::CaseInsensitive) == 0;
}

// With clearOnly 1 it just drops the two tables. Otherwise it settles which lines apply, builds
// both tables from them and emits definitionsLoaded at the end, when the getters can already be
// used by the receivers.
void LangDefinitions::loadLanguageDefinitions(int clearOnly)
{
    m_itemLists.clear();
    m_blockTable.clear();
    if (clearOnly == 1)
        return;
    // Values may have been cached from the built-in lines before the file was read, since
    // languageDefinitionValue works without loading.
    m_valueCache.clear();

    nrv::messages().showInfo(fillPlaces(nrv::texts().message(25), QStringLiteral("\"Programnyelvek beállításai\"")), MessageLevel::Plain);

    // Before the program folder is known there is no file: the built-in text serves.
    const QString path = ProgramFolders::dataDir().isEmpty() ? QString() : filePath();
    // Nothing to do in this case: the lines from the constructor or from setText stay in use.
    if (path.isEmpty()) {
    } else if (!QFileInfo::exists(path)) {
        // The user's editable copy starts as the built-in text.
        QString text = m_lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
        QString error;
        // The folder may not exist yet. If writing fails, the error is shown and loading goes on
        // with the lines in memory. m_langFileLoaded stays false after writing, so a later load
        // reads the file.
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!AtomicFile::write(path, text.toUtf8(), &error))
            nrv::messages().showInfo(path + QStringLiteral(": ") + error, MessageLevel::Error);
    } else if (!m_langFileLoaded) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) {
            m_lines = splitLines(decodeFile(f.readAll()));
            // From now on later loads rebuild the tables from the lines in memory and do not read
            // the file again. After a failed read the flag stays false, and the next load tries
            // once more.
            m_langFileLoaded = true;
        } else {
            nrv::messages().showInfo(path + QStringLiteral(": ") + f.errorString(), MessageLevel::Error);
        }
    }

    for (const QString& line : std::as_const(m_lines)) {
        if (m_closing)
            break;
        if (!isSectionLine(line) || line.toUpper() == QLatin1String("[GLOBAL]"))
            continue;
        const QString name = line.mid(1, line.size() - 2);
        // The names are compared exactly, so only lower-case "html" and "xml" get their own
        // layouts.
        const ItemKey* layout = name == QLatin1String("html") ? kHtmlLayout : name == QLatin1String("xml") ? kXmlLayout : kCodeLayout;
        // A list has 22 entries, the name at 0 and the items at 1 to 21, with an empty string
        // where the layout has no key. Other methods index up to 21 without checking the size and
        // depend on this.
        QStringList items{name};
        for (int i = 0; i < 21; ++i)
            items << (layout[i].key ? languageDefinitionValue(name, QString::fromLatin1(layout[i].key), layout[i].pad, false) : QString());
        m_itemLists.append(items);
        const QString begin = languageDefinitionValue(name, QStringLiteral("HtmlBlockBegin"));
        const QString end = languageDefinitionValue(name, QStringLiteral("HtmlBlockEnd"));
        // A language missing either marker stays out of the table, so it cannot be found as a
        // block in automatic mode.
        if (!begin.isEmpty() && !end.isEmpty())
            m_blockTable.append({languageDefinitionValue(name, QStringLiteral("ProgLang")), begin, end});
    }
    nrv::messages().showInfo(QString(), MessageLevel::Plain);
    emit definitionsLoaded();
}

void LangDefinitions::closeDown()
{
    // This drops only the tables, so the cache and the last detected language are cleared
    // separately.
    loadLanguageDefinitions(1);
    m_valueCache.clear();
    ActualProgLanguage.clear();
}

void LangDefinitions::ensureLoaded()
{
    // Empty item lists mean "not loaded". A plain getter can therefore read or create the file,
    // show messages and emit definitionsLoaded.
    if (m_itemLists.isEmpty())
        loadLanguageDefinitions(0);
}

// Must not call ensureLoaded: loading itself uses this method while the item lists are still
// empty, and the two would call each other without end.
QString LangDefinitions::languageDefinitionValue(const QString& section, const QString& key, bool pad, bool firstCharOnly)
{
    if (m_lines.isEmpty())
        return QString();
    QString value;
    bool found = false;
    for (const DefinitionValue& rec : std::as_const(m_valueCache)) {
        if (rec.section == section && rec.key == key) {
            value = rec.value;
            found = true;
            break;
        }
    }
    if (!found) {
        const QString head = QLatin1Char('[') + section + QLatin1Char(']');
        const qsizetype at = m_lines.indexOf(head);
        if (at < 0)
            return QString();
        // The equals sign keeps longer keys apart: "HtmlBlockBegin=" does not match the line
        // "HtmlBlockBeginEndChar=>". Case counts too, so "ParamListend" has to be asked for in
        // that spelling.
        const QString prefix = key + QLatin1Char('=');
        for (qsizetype i = at + 1; i < m_lines.size(); ++i) {
            const QString& line = m_lines.at(i);
            // A blank line ends the section just as the next header does, so keys below a blank
            // line are not seen.
            if (line.isEmpty() || line.startsWith(QLatin1Char('[')))
                break;
            if (line.startsWith(prefix)) {
                value = line.mid(prefix.size());
                found = true;
                break;
            }
        }
        if (!found)
            return QString();
        // The value is cached as it stands in the line; padding and shortening come afterwards, so
        // calls with different flags can share one entry. Missing keys are not cached and are
        // searched for again.
        m_valueCache.append({section, key, value});
    }
    // An empty value becomes two blanks here, whereas a missing key has already returned an empty
    // string.
    if (pad)
        value = QLatin1Char(' ') + trimControls(value) + QLatin1Char(' ');
    if (firstCharOnly && !value.isEmpty())
        value = value.left(1);
    return value;
}

// The reference points to the member itself; a later load or setText changes the list behind it.
const QList<QStringList>& LangDefinitions::itemLists()
{
    ensureLoaded();
    return m_itemLists;
}

const QList<LanguageBlockTags>& LangDefinitions::blockTable()
{
    ensureLoaded();
    return m_blockTable;
}

QStringList LangDefinitions::languageNames()
{
    QStringList names;
    for (const QStringList& l : itemLists())
        names << l.first();
    return names;
}

// Gives the 22 entries as lines, name first, each ended by CR LF. Empty items keep their line, so
// line numbers match item numbers. An unknown name gives an empty string.
QString LangDefinitions::languageDefinitionText(const QString& name)
{
    if (name.isEmpty())
        return QString();
    for (const QStringList& l : itemLists()) {
        if (l.first() == name) {
            QString s;
            for (const QString& item : l)
                s += item + kDefinitionCrLf;
            return s;
        }
    }
    return QString();
}

QString LangDefinitions::languageDefinitionItem(const QString& name, int n)
{
    QString lang = name;
    if (lang.isEmpty()) {
        // Section names are matched exactly, so the caption is lowered first: "PHP" finds "php". A
        // name passed in by the caller is not changed.
        lang = m_modeCaption.toLower();
        if (lang == generalModeCaption().toLower())
            return QString();
    }
    if (n < 0 || n > 21)
        return QString();
    for (const QStringList& l : itemLists())
        if (l.first() == lang)
            return l.at(n);
    return QString();
}

// The marker has to equal HtmlBlockBegin exactly. Item 0 turns a marker into the language's name:
// "<?php" gives "php".
QString LangDefinitions::languageDefinitionItemByBlockBegin(const QString& marker, int n)
{
    if (n < 0 || n > 21)
        return QString();
    for (const QStringList& l : itemLists())
        if (languageDefinitionValue(l.first(), QStringLiteral("HtmlBlockBegin")) == marker)
            return l.at(n);
    return QString();
}

int LangDefinitions::languageBlockMarkerAt(const QString& text, qint64 position, QString* language)
{
    if (language)
        language->clear();
    // The position counts from 1. For the text "a<?php" and position 2 the index is 1, the begin
    // marker of php matches there, and the result is 1 with "php"; an end marker gives 2. A
    // position outside the text gives 0.
    const qsizetype at = position - 1;
    if (at < 0 || at >= text.size())
        return 0;
    const QStringView view(text);
    for (const QStringList& l : itemLists()) {
        int result = 0;
        const QString& b = l.at(7);
        const QString& e = l.at(8);
        if (!b.isEmpty() && view.mid(at).startsWith(b))
            result = 1;
        if (!e.isEmpty() && view.mid(at).startsWith(e))
            result = 2;
        if (result) {
            if (language)
                *language = l.first();
            return result;
        }
    }
    return 0;
}

bool LangDefinitions::languageBlockPartner(const QString& marker, bool fromBegin, QString* partner)
{
    if (marker.isEmpty())
        return false;
    for (const LanguageBlockTags& t : blockTable()) {
        // Looks in the column the marker comes from and returns the other one: "<?php" with
        // fromBegin gives "?>", and "?>" without it gives "<?php".
        if (fromBegin ? t.HtmlBlockBegin == marker : t.HtmlBlockEnd == marker) {
            if (partner)
                *partner = fromBegin ? t.HtmlBlockEnd : t.HtmlBlockBegin;
            return true;
        }
    }
    return false;
}

// Collects the Parse_ values of a section in file order, without their keys and joined by CR LF.
// Unlike the other lookups, it shows an error when the section does not exist.
QString LangDefinitions::sectionValues(const QString& section)
{
    const QString head = QLatin1Char('[') + section + QLatin1Char(']');
    const qsizetype at = m_lines.indexOf(head);
    if (at < 0) {
        nrv::messages().showInfo(QStringLiteral("Nem létező csoport!: GetMPL > [") + section + QLatin1Char(']'), MessageLevel::Error);
        return QString();
    }
    QStringList values;
    for (qsizetype i = at + 1; i < m_lines.size(); ++i) {
        const QString& line = m_lines.at(i);
        if (line.isEmpty() || line.startsWith(QLatin1Char('[')))
            break;
        if (line.startsWith(QLatin1String("Parse_"))) {
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            // A line without an equals sign still adds an empty value, so the values after it keep
            // their places.
            values << (eq < 0 ? QString() : line.mid(eq + 1));
        }
    }
    return values.join(kDefinitionCrLf);
}

QString LangDefinitions::languageForExtension(const QString& ext) const
{
    if (ext.isEmpty())
        return QString();
    QString list = nrv::settings().text(Setting::ProgramPrograMmodeFromFileExt);
    if (list.isEmpty())
        list = kDefaultExtensions;
    const QStringList groups = list.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (const QString& group : groups) {
        const QStringList tokens = group.split(QLatin1Char(','));
        // The comparison is case-sensitive and the first matching group wins. The name is lowered
        // to fit the section names: "js" is found in "SCRIPT,js,vb" and gives "script".
        if (tokens.contains(ext))
            return tokens.first().trimmed().toLower();
    }
    return QString();
}

QString LangDefinitions::languageForFileName(const QString& fileName) const
{
    // The folder is cut off first, so a dot in a folder name does not count. The last dot decides:
    // "a.min.js" gives "js"; a name without a dot gives no language.
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : languageForExtension(name.mid(dot + 1));
}

// In automatic mode the language comes from the block markers before the caret, in highlighter
// mode from the file's extension, otherwise from the mode's caption. The result is also stored in
// ActualProgLanguage, which is returned unchanged when there is nothing to judge by.
QString LangDefinitions::detectLanguageAt(const QString& text, const LangCaretInfo* editor, qint64 position)
{
    const QString mode = m_modeCaption;
    if (mode == autoModeCaption()) {
        if (!editor || text.isEmpty())
            return ActualProgLanguage;
        // Only columns in the virtual space beyond the line end are not part of the position.
        const qint64 beyond = qMax(0, editor->caretColumn - 1 - editor->caretLineLength);
        // Column 6 is the end of a line of 5 characters, so a caret in column 8 stands 2 beyond
        // it, and these 2 are taken off the position. The bound keeps the result inside the text.
        const qint64 end = qBound<qint64>(0, position - beyond, text.size());
        const QString prefix = text.left(end).toLower();
        struct Marker
        {
            QString begin, end, beginTrim;
        };
        QList<Marker> markers;
        for (const LanguageBlockTags& t : blockTable())
            markers.append({t.HtmlBlockBegin.toLower(), t.HtmlBlockEnd.toLower(), trimControls(t.HtmlBlockBegin).toLower()});
        // The first characters of the markers serve as a quick filter: the marker list is gone
        // through only where one of them could start.
        QString firstChars;
        for (const Marker& m : std::as_const(markers)) {
            if (!m.begin.isEmpty())
                firstChars += m.begin.at(0);
            if (!m.end.isEmpty())
                firstChars += m.end.at(0);
        }
        QStringList stack;
        const QStringView view(prefix);
        // 1-based i runs while i < length: the last character alone never starts a marker.
        for (qsizetype i = 0; i + 1 < prefix.size(); ++i) {
            if (m_closing)
                break;
            if (!firstChars.contains(prefix.at(i)))
                continue;
            const QStringView rest = view.mid(i);
            for (const Marker& m : std::as_const(markers)) {
                QString found;
                if (!m.begin.isEmpty() && rest.startsWith(m.begin))
                    found = m.begin;
                else if (!m.end.isEmpty() && rest.startsWith(m.end))
                    found = m.end;
                else
                    continue;
                // The stack holds the blocks still open. In "<html><?php echo 1; ?>" the first two
                // begin markers are pushed; "?>" belongs to the marker whose begin is on top, so
                // that one is removed and "<html" remains: the language is html.
                const QString top = stack.isEmpty() ? QString() : trimControls(stack.last()).toLower();
                if (!stack.isEmpty() && m.beginTrim == top)
                    stack.removeLast();
                else
                    stack.append(found);
                break;
            }
        }
        if (!stack.isEmpty())
            ActualProgLanguage = trimControls(stack.last());
        // At this point the member holds either the innermost open marker or, with an empty stack,
        // the previous language's name. The lookup turns a marker into its name; a name equals no
        // built-in marker, so outside of blocks the result is empty. The search is exact and the
        // stack is lower-case, which is how the built-in begin markers are written.
        ActualProgLanguage = languageDefinitionItemByBlockBegin(ActualProgLanguage, 0);
        return ActualProgLanguage;
    }
    if (mode == highlighterModeCaption() && editor && editor->hasFile) {
        const QString lang = languageForFileName(editor->fileName);
        // An extension that belongs to no language leaves the previous language in force.
        if (!lang.isEmpty())
            ActualProgLanguage = lang;
        return ActualProgLanguage;
    }
    // Captions starting with "<" name no language and give an empty string. Highlighter mode also
    // ends here when there is no editor or no file.
    ActualProgLanguage = mode.startsWith(QLatin1Char('<')) ? QString() : mode.toLower();
    return ActualProgLanguage;
}

QString fillHelpAddress(const QString& address, const QString& wordAtCursor, const QString& language)
{
    QString s = address;
    // Encoding turns "C++" into "C%2B%2B", so the word cannot break the address. A dollar sign in
    // the word becomes "%24", so the next replacement cannot find a place inside it.
    s.replace(QStringLiteral("$WordAtCursor$"), QString::fromLatin1(QUrl::toPercentEncoding(wordAtCursor)));
    s.replace(QStringLiteral("$ActualProgLanguage$"), QString::fromLatin1(QUrl::toPercentEncoding(language)));
    return s;
}
