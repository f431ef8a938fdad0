/*
 * Reads a highlighter definition from an ini file into delimiters, colours, keyword groups and
 * ranges, and turns older tag-based schemes into such ini files. Loading sets the fixed colours
 * first, then applies the numbered K sections and after them the R sections, each time the file's
 * own before those of its default file; along the way it fills the parallel lists used for word
 * completion. The legend code lists the loaded groups and ranges with their colours and later
 * reads the ticked lines back, relying on the keys stored when the list was filled. The import
 * works separately: it scans the scheme line by line and collects ini lines, which it writes out
 * at the end.
 */
#include "editor/highlight/IniHighlighter.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include "editor/highlight/HighlighterIniFile.h"
#include "utils/AtomicFile.h"
#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "utils/TextPlaces.h"

namespace {

// The "highlighted text" colours the default group takes: yellow on navy.
constexpr quint32 ActSelectBack = 0x00FFFF;
constexpr quint32 ActSelectFore = 0x800000;

// Text that is no integer, and -1, count as not set, so the caller may use a fallback. Any other
// negative number counts as set but gives NoColor: with -2 in its section, Number gets no colour
// instead of the Basic one.
quint32 readColour(const HighlighterIniFile& ini, const QString& section, const QString& key, bool* found)
{
    int v = 0;
    if (!HighlighterIniFile::parseInteger(ini.readString(section, key), &v) || v == -1) {
        *found = false;
        return NoColor;
    }
    *found = true;
    return v < 0 ? NoColor : quint32(v);
}

QString listText(const QStringList& list)
{
    // The list's lines joined with "," (a comma also after the last), cut at 20 characters.
    QString t;
    // The words begin, end, while and repeat give "begin,end,while,repeat,", 23 characters, which
    // is cut to "begin,end,while,repe...". A comma at the front comes from an empty first entry
    // and is taken off last.
    for (const QString& s : list)
        t += s + QLatin1Char(',');
    if (t.size() > 20)
        t = t.left(20) + QLatin1String("...");
    if (t.startsWith(QLatin1Char(',')))
        t.remove(0, 1);
    return t;
}

QString colourKey(const HighlightAttribute& a, bool withStyle)
{
    // The key reads foreground|background|style, with 0x1FFFFFFF standing in for no colour:
    // foreground 255, no background and style 1 give "255|536870911|1". Without the style the last
    // part is 0, so attributes that differ only in style share a key.
    auto c = [](quint32 v) { return QString::number(v == NoColor ? 0x1FFFFFFF : v); };
    return c(a.foreground) + QLatin1Char('|') + c(a.background) + QLatin1Char('|') + QString::number(withStyle ? a.style : 0);
}

// Markers in a scheme are XML text: "<!--" is written "&lt;!--".
QString xmlText(QString s)
{
    s.replace(QLatin1String("&lt;"), QLatin1String("<"));
    s.replace(QLatin1String("&gt;"), QLatin1String(">"));
    s.replace(QLatin1String("&quot;"), QLatin1String("\""));
    s.replace(QLatin1String("&apos;"), QLatin1String("'"));
    // The ampersand must come last: "&amp;lt;" is to end as the text "&lt;", and an earlier
    // replacement would let it turn into "<".
    s.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return s;
}

QString cleanCaption(QString s)
{
    return s.remove(QLatin1String("...")).remove(QLatin1Char('&'));
}

} // namespace

IniHighlighter::IniHighlighter() = default;

bool IniHighlighter::fileTypesMatch(const QString& fileTypes, const QString& extension)
{
    if (extension.isEmpty())
        return false;
    // Words between white space and ",;|*." ("*.htm; *.html").
    const auto separates = [](QChar c) { return c.isSpace() || QStringView(u",;|*.").contains(c); };
    const QStringView types(fileTypes);
    qsizetype start = 0;
    // The loop runs one step past the end so that a last word with no separator behind it is
    // compared too. In "*.htm; *.html" the word "html" starts at 9 and is tested at i = 13, the
    // size of the text. As the dot separates words, an extension passed with its dot matches
    // nothing.
    for (qsizetype i = 0; i <= types.size(); ++i) {
        if (i < types.size() && !separates(types.at(i)))
            continue;
        if (i > start && types.mid(start, i - start).compare(extension, Qt::CaseInsensitive) == 0)
            return true;
        start = i + 1;
    }
    return false;
}

QString IniHighlighter::defaultCustomIdentChars()
{
    return QStringLiteral(",.:;-+!?<>[]{}|^`'\"%/\\=()*\u00A7~@#$&");
}

QString IniHighlighter::decodeDelimiterEnd(const QString& value)
{
    // An empty result stands for the end of the line, whether the value is missing or says so with
    // &eol;.
    if (value.isEmpty() || value.compare(QLatin1String("&eol;"), Qt::CaseInsensitive) == 0)
        return QString();
    QString v = value;
    v.replace(QLatin1String("&nbsp;"), QLatin1String(" "), Qt::CaseInsensitive);
    v.replace(QLatin1String("&gt;"), QLatin1String(">"), Qt::CaseInsensitive);
    v.replace(QLatin1String("&qt;"), QLatin1String("\""), Qt::CaseInsensitive);
    v.replace(QLatin1String("&lt;"), QLatin1String("<"), Qt::CaseInsensitive);
    // Replaced after the other entities, so that "&amp;gt;" yields the text "&gt;" and not ">".
    v.replace(QLatin1String("&amp;"), QLatin1String("&"), Qt::CaseInsensitive);
    // This placeholder must be the whole value and, unlike the entities above, match in case. The
    // list used when the setting is empty is that of defaultCustomIdentChars without the hyphen,
    // so the two cannot be swapped for each other.
    if (v == QLatin1String("&cDefaultNotIdentChars;")) {
        v = nrv::settings().text(Setting::EditorTextDelimiterChars);
        if (v.isEmpty())
            v = QStringLiteral(",.:;+!?<>[]{}|^`'\"%/\\=()*\u00A7~@#$&");
    }
    return v;
}

bool IniHighlighter::loadFromIniFile(const QString& fileName, bool fileTypesOnly)
{
    const QFileInfo fi(fileName);
    m_fileName = fi.fileName();
    // When the file is missing, only the stored file name has changed; the definition loaded
    // before stays as it was.
    if (!fi.isFile())
        return false;
    m_items.clear();
    m_inserts.clear();
    m_formats.clear();

    HighlighterIniFile ini(fileName);
    m_fileTypes = ini.readString(QStringLiteral("basic"), QStringLiteral("FileTypes"));
    // With fileTypesOnly the work ends here: the completion lists are already empty, but
    // delimiters, colours, groups and ranges are not touched.
    if (fileTypesOnly)
        return false;

    m_customDelimiters = ini.readString(QStringLiteral("basic"), QStringLiteral("CustomIdentChar"));
    // The blank, the characters 0 to 10 (tab and line feed among them) and 13 are delimiters
    // whatever the file says. Its CustomIdentChar replaces only the punctuation that follows them.
    QString delims = QStringLiteral(" ");
    for (int c = 0; c <= 10; ++c)
        delims += QChar(c);
    delims += QChar(13);
    delims += m_customDelimiters.isEmpty() ? defaultCustomIdentChars() : m_customDelimiters;
    setDelimiters(delims);
    m_patternName = ini.readString(QStringLiteral("basic"), QStringLiteral("AutoreplacePatternName"));
    m_defaultFileName = ini.readString(QStringLiteral("basic"), QStringLiteral("DefaultHighlighterFileName"));
    QString defaultPath;
    if (!m_defaultFileName.isEmpty()) {
        // The default file is looked up beside the loaded file. If it is not there, the user is
        // told and both the name and the path are emptied, since the path decides below whether
        // the default's sections are read.
        defaultPath = fi.absoluteDir().filePath(m_defaultFileName);
        if (!QFileInfo(defaultPath).isFile()) {
            nrv::messages().showInfo(nrv::texts().message(26) + QLatin1Char(' ') + defaultPath, MessageLevel::Information);
            m_defaultFileName.clear();
            defaultPath.clear();
        }
    }

    const QString delim = ini.readString(QStringLiteral("string"), QStringLiteral("Delemiters")).trimmed();
    // Only a value of exactly one quote mark narrows the choice; an empty value or both marks
    // together mean that either mark delimits a string.
    if (delim == QLatin1String("\""))
        setStringDelim(StringDelim::DoubleQuote);
    else if (delim == QLatin1String("'"))
        setStringDelim(StringDelim::SingleQuote);
    else
        setStringDelim(StringDelim::SingleAndDoubleQuote);

    clearRanges();

    struct
    {
        const char* section;
        Fixed attr;
    } attrs[] = {{"Number", AttrNumber}, {"Identifier", AttrIdentifier}, {"Comment", AttrComment},
                 {"Basic", AttrSpace},   {"String", AttrString},         {"Symbol", AttrSymbol}};
    bool found = false;
    // The Basic colours are read before the loop because they fill in for each fixed attribute
    // whose own colour is not set. Background and foreground fall back separately.
    const quint32 basicBack = readColour(ini, QStringLiteral("Basic"), QStringLiteral("backgroundcolor"), &found);
    const quint32 basicFore = readColour(ini, QStringLiteral("Basic"), QStringLiteral("forecolor"), &found);
    for (const auto& a : attrs) {
        const QString sec = QString::fromLatin1(a.section);
        quint32 back = readColour(ini, sec, QStringLiteral("backgroundcolor"), &found);
        if (!found)
            back = basicBack;
        quint32 fore = readColour(ini, sec, QStringLiteral("forecolor"), &found);
        if (!found)
            fore = basicFore;
        fixed(a.attr).background = back;
        fixed(a.attr).foreground = fore;
    }

    const bool caseDefault = ini.readString(QStringLiteral("basic"), QStringLiteral("CaseSensitive")) == QLatin1String("1");
    // Group "0" belongs to the program and not to the file. It is added on every full load ahead
    // of the K sections, and the legend leaves it out.
    addKeywordGroup(QStringLiteral("0"), QStringLiteral("0"), ActSelectBack, ActSelectFore, 0, caseDefault, false);

    HighlighterIniFile defIni;
    if (!defaultPath.isEmpty())
        defIni.load(defaultPath);
    // The numbers must run from 0 without a gap: with K0, K1 and K3 in the file, reading stops at
    // the missing K2 and K3 is never applied.
    auto series = [&](const HighlighterIniFile& f, QChar letter) {
        for (int n = 0;; ++n) {
            const QString sec = letter + QString::number(n);
            if (!f.sectionExists(sec))
                break;
            applySection(f, sec, letter == QLatin1Char('K'), caseDefault);
        }
    };
    series(ini, QLatin1Char('K'));
    if (!defaultPath.isEmpty())
        series(defIni, QLatin1Char('K'));
    addRangeMulti(QString(), QString(), QString(), QString(), NoColor, NoColor, 0, false, true);
    series(ini, QLatin1Char('R'));
    if (!defaultPath.isEmpty())
        series(defIni, QLatin1Char('R'));
    return false;
}

// Handles both kinds of section, and the End value decides the outcome. With an End the section
// becomes a range over several lines, even a K section, whose KeyWords then serve as the start
// markers. Without one, a K section becomes a keyword group and an R section a range within a
// line.
void IniHighlighter::applySection(const HighlighterIniFile& ini, const QString& section, bool keywords, bool caseDefault)
{
    const QString words = ini.readString(section, keywords ? QStringLiteral("KeyWords") : QStringLiteral("Start"));
    const QString ends = ini.readString(section, QStringLiteral("End"));
    const QString name = ini.readString(section, QStringLiteral("Name"));
    const bool fromBegin = ini.readInteger(section, QStringLiteral("IsFromBegin"), 0) == 1;
    const bool multi = !ends.isEmpty();

    // These calls come before the test for an empty word list, so a section without words still
    // passes its key on.
    if (keywords && !multi)
        addKeywordGroup(section, QString(), NoColor, NoColor, 0, false, true);
    else if (!keywords && !multi)
        addRangeLine(section, QString(), QString(), NoColor, NoColor, false, 0, false, QString(), true);
    if (words.trimmed().isEmpty())
        return;

    const int style = ini.readInteger(section, QStringLiteral("style"), 0);
    // The file-wide setting holds only while the section has no CaseSensitive key. Once the key is
    // there, any value but "1" makes the section ignore case, even if the file's default is on.
    bool cs = caseDefault;
    if (ini.keyExists(section, QStringLiteral("CaseSensitive")))
        cs = ini.readString(section, QStringLiteral("CaseSensitive")) == QLatin1String("1");
    const QString endChars = decodeDelimiterEnd(ini.readString(section, QStringLiteral("DelemiterEnd")));
    bool found = false;
    // Unlike the fixed attributes, a section without colours of its own gets NoColor here and not
    // the Basic colours, as found is not looked at.
    const quint32 back = readColour(ini, section, QStringLiteral("backgroundcolor"), &found);
    const quint32 fore = readColour(ini, section, QStringLiteral("forecolor"), &found);
    const QString onclick = ini.readString(section, QStringLiteral("Onclick"));
    const QString clickType = ini.readString(section, QStringLiteral("OnClickType"));

    if (multi) {
        addRangeMulti(section, name, words, ends, back, fore, style, cs, false, onclick, false, clickType);
        return;
    }
    if (!keywords) {
        addRangeLine(section, name, words, back, fore, fromBegin, style, cs, endChars, false, onclick, false, clickType);
        return;
    }
    addKeywordGroup(section, name, back, fore, style, cs, false, onclick);
    const QString ac = ini.readString(section, QStringLiteral("ac"));
    // The ac value is a template whose quoted place '%s' is dropped for plain insertion. For the
    // word print and the template "('%s');" the inserted text is "print();", while the format list
    // keeps the template as it is.
    QString acInsert = ac;
    acInsert.remove(QLatin1String("'%s'"));
    const QStringList list = words.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& piece : list) {
        const QString w = piece.trimmed();
        if (w.isEmpty())
            continue;
        addKeyword(section, w);
        if (m_widestWord.size() < w.size())
            m_widestWord = w + QLatin1String("    ");
        // The three lists grow together, one entry a word, so the same index means the same word
        // in each. An empty template is added as well, since skipping it would shift all later
        // formats.
        m_inserts << w + acInsert;
        m_items << w + QLatin1String(" \\column{}") + name;
        m_formats << ac;
    }
}

QString IniHighlighter::completionItems(bool inserts) const
{
    // One entry a line in the order of loading, so line n here belongs to line n of
    // completionFormats().
    return (inserts ? m_inserts : m_items).join(QLatin1Char('\n'));
}

QString IniHighlighter::completionFormats() const
{
    return m_formats.join(QLatin1Char('\n'));
}

// Works in two directions. Normally it rebuilds the legend and keeps the ticks; with collectOnly
// it leaves the lines alone and returns the keys of the ticked ones in text. The second needs an
// earlier run of the first, which stores the keys.
void IniHighlighter::fillAttributeFilterList(QVector<LegendLine>& lines, QString* note, bool collectOnly, bool withValues, QString* text)
{
    if (collectOnly) {
        QStringList keys;
        // Lines and keys are matched by index, so the caller must not sort, add or remove lines
        // between filling and collecting. The double bound covers lists of unequal length.
        for (int i = 0; i < lines.size() && i < m_filterKeys.size(); ++i) {
            if (!lines.at(i).checked)
                continue;
            // With values shown, each real entry has its colours in brackets, so a label without a
            // bracket is a heading and is left out.
            if (withValues && !lines.at(i).label.contains(QLatin1Char('(')))
                continue;
            keys << m_filterKeys.at(i);
        }
        if (text)
            *text = keys.join(QLatin1Char('\n'));
        return;
    }
    if (text)
        text->clear();
    // With values shown, the label is compared only up to its first bracket:
    // "Number(255|16777215|0)" counts as "Number". A ticked entry thus stays ticked after its
    // colours have changed.
    auto labelOf = [withValues](const QString& line) { return (withValues ? line.section(QLatin1Char('('), 0, 0) : line).trimmed(); };
    QStringList remembered;
    // The ticked labels must be gathered before the lines are cleared below, as nothing else
    // remembers them.
    for (const LegendLine& l : lines)
        if (l.checked && (!withValues || l.label.contains(QLatin1Char('('))))
            remembered << labelOf(l.label);

    lines.clear();
    m_filterKeys.clear();
    QString hint;
    QSet<QString> seen;
    auto header = [&](const QString& label) {
        lines.append({label, QString(), false});
        m_filterKeys << label;
    };
    auto entry = [&](const QString& label, const HighlightAttribute& a, bool fixedLine, const QString& noteName) {
        // The fixed entries leave the style out of their key, the groups and ranges put it in.
        const QString key = colourKey(a, !fixedLine);
        const QString shown = withValues ? label + QLatin1Char('(') + key + QLatin1Char(')') : label;
        // The visible label loses its dots and ampersands, but the stored key keeps the full text,
        // so the two can differ for groups and ranges.
        lines.append({fixedLine ? shown : cleanCaption(shown), key, false});
        m_filterKeys << shown;
        // The first entry with a given colour key is only recorded; each later one with the same
        // key is named in the note. If String and Basic look alike, the note names Basic.
        if (seen.contains(key))
            hint += QLatin1Char('\n') + noteName;
        else
            seen.insert(key);
    };
    header(QStringLiteral("<Default>"));
    entry(QStringLiteral("String"), fixed(AttrString), true, QStringLiteral("String"));
    entry(QStringLiteral("Basic"), fixed(AttrSpace), true, QStringLiteral("Basic"));
    entry(QStringLiteral("Number"), fixed(AttrNumber), true, QStringLiteral("Number"));
    // Group "0" is there after a full load, so the heading needs at least one group more.
    if (groups().size() > 1)
        header(QStringLiteral("<Keywords>"));
    for (const KeywordGroup& g : groups()) {
        if (g.key == QLatin1String("0"))
            continue;
        entry(g.name + QLatin1Char('[') + listText(g.words) + QLatin1Char(']'), g.attr, false, g.name);
    }
    if (!rangeLines().isEmpty())
        header(QStringLiteral("<RangeLines>"));
    for (const RangeLine& r : rangeLines())
        entry(r.name + QLatin1Char('[') + listText(r.starts) + QLatin1String(" - ") + r.endChars + QLatin1Char(']'), r.attr, false,
              r.name + QLatin1Char('-') + r.starts.value(0));
    if (!multiRanges().isEmpty())
        header(QStringLiteral("<RangeMultis>"));
    for (const RangeMulti& m : multiRanges())
        entry(m.name + QLatin1Char('[') + listText(m.starts) + QLatin1String(" - ") + listText(m.ends) + QLatin1Char(']'), m.attr, false,
              m.starts.isEmpty() ? m.name : m.name + QLatin1Char('-') + m.starts.first());

    for (LegendLine& l : lines) {
        const QString label = labelOf(l.label);
        // A label that begins with a remembered one is ticked as well, not just an equal one.
        // Empty texts are passed over because every label begins with them.
        for (const QString& r : remembered)
            if (!r.isEmpty() && label.startsWith(r)) {
                l.checked = true;
                break;
            }
    }
    if (note) {
        note->clear();
        // Each name in the hint was added behind a line break, so the first character is dropped.
        if (!hint.isEmpty())
            *note = fillPlaces(nrv::texts().message(177), {QStringLiteral("\n"), QStringLiteral("\n\n")}) + hint.mid(1);
    }
}

void IniHighlighter::convertHglFolder(const QString& folder, const QString& mask, const QString& outputFolder)
{
    const QDir dir(folder);
    const QStringList files = dir.entryList({mask}, QDir::Files, QDir::Name);
    // Each file is converted on its own; one that cannot be opened does not stop the rest.
    for (const QString& f : files)
        importHgl(dir.filePath(f), outputFolder);
}

bool IniHighlighter::importHgl(const QString& sourceFile, const QString& outputFolder)
{
    QFile f(sourceFile);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QString source = HighlighterIniFile::decode(f.readAll());
    f.close();

    // Finds a value only if the opening and closing tags stand on the same line, and takes the
    // first such tag. A missing closing tag gives the same empty text as a missing tag.
    // "<Back>255</Back>" gives "255".
    auto tagValue = [](const QString& line, const QString& tag) -> QString {
        const QString open = QLatin1Char('<') + tag + QLatin1Char('>');
        const int a = line.indexOf(open);
        if (a < 0)
            return QString();
        const int from = a + int(open.size());
        const int b = line.indexOf(QLatin1String("</") + tag + QLatin1Char('>'), from);
        return b < 0 ? QString() : line.mid(from, b - from);
    };
    auto hasTag = [](const QString& line, const QString& tag) { return line.contains(QLatin1Char('<') + tag + QLatin1Char('>')); };

    QStringList out;
    // Both counters start at -1 because they are raised before use: the first sections become [K0]
    // and [R0], where the loader begins to count.
    int kCount = -1, rCount = -1;
    QString range, fileTypes, words, basicBack, basicFore, stringBack, stringFore, quotes, openSymbol, delimText;
    bool backWritten = false, foreWritten = false, styleWritten = false, caseWritten = false, endWritten = false;
    bool defaultWritten = false, numberWritten = false, stringWritten = false;

    const QStringList lines = source.split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        const QString rangePrefix = QStringLiteral("<Range Name=\"");
        const QString kwPrefix = QStringLiteral("<KW Name=\"");
        if (line.startsWith(rangePrefix)) {
            QString name = line.mid(rangePrefix.size());
            name = name.left(name.indexOf(QLatin1Char('"')) < 0 ? name.size() : name.indexOf(QLatin1Char('"')));
            // Only the first word of a range name is kept, so "Block Comment" becomes "Block".
            if (name.contains(QLatin1Char(' ')))
                name = name.left(name.indexOf(QLatin1Char(' ')));
            if (name == QLatin1String("Root")) {
                range = QStringLiteral("Basic");
                out << QStringLiteral("[Basic]");
            } else if (name == QLatin1String("Strings")) {
                range = QStringLiteral("String");
                if (quotes.isEmpty()) {
                    out << QStringLiteral("[String]");
                    stringWritten = true;
                }
                backWritten = foreWritten = false;
            } else {
                // A new range starts with all its flags cleared, so that the first colour, style,
                // case and end value found in it are written and later ones are ignored.
                backWritten = foreWritten = styleWritten = caseWritten = endWritten = false;
                openSymbol.clear();
                ++rCount;
                out << QStringLiteral("[R%1]").arg(rCount) << QStringLiteral("Name=") + name;
                range = name;
            }
        } else if (line.startsWith(kwPrefix)) {
            QString name = line.mid(kwPrefix.size());
            const int q = name.indexOf(QLatin1Char('"'));
            if (q >= 0)
                name = name.left(q);
            ++kCount;
            out << QStringLiteral("[K%1]").arg(kCount) << QStringLiteral("Name=") + name;
            words.clear();
            backWritten = foreWritten = false;
        }
        if (hasTag(line, QStringLiteral("FileTypeName")))
            fileTypes = tagValue(line, QStringLiteral("FileTypeName"));
        if (hasTag(line, QStringLiteral("W"))) {
            // Words pile up over consecutive lines, and the first line without a word tag writes
            // them as one KeyWords entry.
            words += QLatin1Char(' ') + tagValue(line, QStringLiteral("W")).trimmed();
        } else if (!words.trimmed().isEmpty()) {
            out << QStringLiteral("KeyWords=") + words.trimmed();
            words.clear();
        }
        if (range == QLatin1String("Basic")) {
            // The file types may be read before the Root range opens, so they are held back until
            // there is a [Basic] section to take them.
            if (!fileTypes.isEmpty()) {
                out << QStringLiteral("FileTypes=") + fileTypes;
                fileTypes.clear();
            }
            if (!defaultWritten) {
                out << QStringLiteral("DefaultHighlighterFileName=basic_nrvhighlighter.ini");
                defaultWritten = true;
            }
        }
        const QString back = tagValue(line, QStringLiteral("Back"));
        if (!back.isEmpty() && !backWritten) {
            // String colours are set aside until the whole scheme is read, while others are
            // written at once. A colour equal to the remembered basic one is left out, so the
            // section then has no background entry.
            if (range == QLatin1String("String"))
                stringBack = back;
            else if (back != basicBack)
                out << QStringLiteral("BackgroundColor=") + back;
            if (range == QLatin1String("Basic"))
                basicBack = back;
            backWritten = true;
        }
        const QString fore = tagValue(line, QStringLiteral("Fore"));
        if (!fore.isEmpty() && !foreWritten) {
            if (range == QLatin1String("String"))
                stringFore = fore;
            else if (fore != basicFore)
                out << QStringLiteral("ForeColor=") + fore;
            if (range == QLatin1String("Basic"))
                basicFore = fore;
            foreWritten = true;
        }
        QString style = tagValue(line, QStringLiteral("Style"));
        if (!style.isEmpty() && !styleWritten) {
            if (style == QLatin1String("B"))
                style = QStringLiteral("1");
            else if (style == QLatin1String("I"))
                style = QStringLiteral("2");
            out << QStringLiteral("Style=") + style;
            styleWritten = true;
        }
        const QString openSym = xmlText(tagValue(line, QStringLiteral("OpenSymbol")));
        if (!openSym.isEmpty()) {
            openSymbol = openSym.trimmed();
            // Opening symbols of strings are quote marks and are gathered for the Delemiters
            // entry. With both marks gathered the value equals neither single mark, which the
            // loader takes as both being allowed.
            if (range != QLatin1String("String"))
                out << QStringLiteral("Start=") + openSymbol;
            else if (!quotes.contains(openSym))
                quotes += openSym.trimmed();
        }
        const QString closeSym = xmlText(tagValue(line, QStringLiteral("CloseSymbol")));
        if (!closeSym.isEmpty() && range != QLatin1String("String"))
            out << QStringLiteral("End=") + closeSym.trimmed();
        QString cs = tagValue(line, QStringLiteral("CaseSensitive"));
        if (!cs.isEmpty() && !caseWritten) {
            cs = cs == QLatin1String("False") ? QStringLiteral("0") : QStringLiteral("1");
            out << QStringLiteral("CaseSensitive=") + cs;
            caseWritten = true;
        }
        if (line == QLatin1String("<Num>") && !numberWritten) {
            out << QStringLiteral("[Number]");
            numberWritten = true;
        }
        const QString delimChars = tagValue(line, QStringLiteral("DelimiterChars"));
        if (!delimChars.isEmpty() && !endWritten)
            delimText = delimChars;
        if (tagValue(line, QStringLiteral("CloseOnTerm")) == QLatin1String("True") && !endWritten) {
            // The characters of the opening symbol are taken out of the end characters, so the
            // list does not name the range's own opening. With "//" and ",/=" the first slash
            // removes the "/", the second finds none, and ",=" is left. Without characters from
            // the scheme, this object's own delimiters are the start.
            QString decoded = delimText.isEmpty() ? delimiters() : decodeDelimiterEnd(delimText);
            for (QChar c : openSymbol) {
                const int at = decoded.indexOf(c);
                if (at >= 0)
                    decoded.remove(at, 1);
            }
            out << QStringLiteral("DelemiterEnd=&nbsp;") + decoded;
            delimText.clear();
            endWritten = true;
        }
    }

    // The colours and quote marks of strings are complete only after the scan, so their section is
    // filled in here. Its heading first moves to just before the next section after [Basic], if
    // there is one.
    if (stringWritten) {
        const int at = out.indexOf(QStringLiteral("[String]"));
        const int basic = out.indexOf(QStringLiteral("[Basic]"));
        int target = -1;
        if (basic >= 0)
            for (int i = basic + 1; i < out.size(); ++i)
                if (i != at && out.at(i).startsWith(QLatin1Char('['))) {
                    target = i;
                    break;
                }
        int pos = at;
        if (target >= 0) {
            out.removeAt(at);
            // Removing the heading shifts later lines up by one. With [String] at 1 and the target
            // at 2 the new place is 1; with [String] at 3 and the target at 2 it stays 2.
            pos = target > at ? target - 1 : target;
            out.insert(pos, QStringLiteral("[String]"));
        }
        out.insert(pos + 1, QStringLiteral("BackgroundColor=") + stringBack);
        out.insert(pos + 2, QStringLiteral("ForeColor=") + stringFore);
        out.insert(pos + 3, QStringLiteral("Delemiters=") + decodeDelimiterEnd(quotes));
    }

    // Without an output folder the result goes beside the source file.
    QString folder = outputFolder.isEmpty() ? QFileInfo(sourceFile).absolutePath() : outputFolder;
    if (!QFileInfo(folder).isDir()) {
        nrv::messages().showBox(QStringLiteral("nem sikerült!"));
        return false;
    }
    // Only the last suffix is replaced: "my.lang.hgl" becomes "my.lang.ini".
    const QString target = QDir(folder).filePath(QFileInfo(sourceFile).completeBaseName() + QLatin1String(".ini"));
    QString error;
    if (!AtomicFile::write(target, (out.join(QLatin1String("\r\n")) + QLatin1String("\r\n")).toUtf8(), &error))
        nrv::messages().showInfo(error, MessageLevel::Error);
    return false;
}
