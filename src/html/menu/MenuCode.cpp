/*
 * Converts a menu between its forms: node texts and their parts, the tree and its file, and the
 * tree and its HTML. The tree is a flat list in which a node's children follow it one level
 * deeper, so parent and child are told from neighbouring levels alone. Section texts are split by
 * number first and then serve as templates for the head and for each node. The engine functions at
 * the end supply the folder paths and copy the files that the generated page refers to.
 */
#include "html/menu/MenuCode.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include "core/ProgramFolders.h"
#include "core/TextTables.h"
#include "core/routines/CopyReports.h"
#include "documents/save/DocumentEncoder.h"

namespace {
const QString kNewWindow = QStringLiteral("<target=blank>");

QString filled(QString section, const MenuNodeParts& node)
{
    section.replace(QStringLiteral("%href%"), node.target);
    section.replace(QStringLiteral("%target%"), node.newWindow ? QStringLiteral(" target=\"_blank\"") : QString());
    section.replace(QStringLiteral("%text%"), node.text);
    return section;
}
} // namespace

namespace menuCode {

QString nodeText(const QString& text, const QString& target, bool newWindow)
{
    return text + u'<' + target + u'>' + (newWindow ? kNewWindow : QString());
}

// The new-window mark must come off before the closing ">", since both end in the same character.
// "Home<index.html><target=blank>" splits at index 4, loses the mark, then the ">", and gives
// "Home", "index.html" and true.
MenuNodeParts nodeParts(const QString& nodeText)
{
    MenuNodeParts parts;
    const qsizetype open = nodeText.indexOf(u'<');
    if (open < 0) {
        parts.text = nodeText;
        return parts;
    }
    parts.text = nodeText.left(open);
    QString rest = nodeText.mid(open + 1);
    if (rest.endsWith(kNewWindow)) {
        parts.newWindow = true;
        rest.chop(kNewWindow.size());
    }
    if (rest.endsWith(u'>'))
        rest.chop(1);
    parts.target = rest;
    return parts;
}

QByteArray fileBytes(const QList<MenuLine>& tree, bool newWindow, const QString& engine)
{
    QString text;
    for (const MenuLine& l : tree)
        text += QString(l.level, u'\t') + l.text + QStringLiteral("\r\n");
    // The last tree line has its own line break already, so the break put in front of "Blank="
    // makes the empty line at which read() leaves the tree.
    text += QStringLiteral("\r\nBlank=") + (newWindow ? u'1' : u'0') + QStringLiteral("\r\nPattern=") + engine + QStringLiteral("\r\n");
    return DocumentEncoder::encode(text, Encoding::Utf16Le, true);
}

std::optional<MenuDocument> read(const QString& text)
{
    QString all = text;
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    const QStringList lines = all.split(u'\n');
    MenuDocument doc;
    bool inSettings = false;
    // Starting at -1 lets the first line have level 0 only, since any indent there is already more
    // than one step.
    int previous = -1;
    for (const QString& line : lines) {
        if (inSettings) {
            // Empty lines are skipped so that they do not shift the values, which loadMenu() picks
            // by position. The text is cut at the first "=" only: "Pattern=a=b" gives "a=b".
            if (!line.isEmpty())
                doc.settings << line.section(u'=', 1);
            continue;
        }
        if (line.isEmpty()) {
            inSettings = true;
            continue;
        }
        int level = 0;
        // A blank counts as one level just like a tab, so a hand-written file indented by two
        // blanks per level is refused at its first child.
        while (level < line.size() && (line.at(level) == u'\t' || line.at(level) == u' '))
            ++level;
        if (level > previous + 1)
            return std::nullopt;
        doc.tree.append({level, line.mid(level)});
        previous = level;
    }
    return doc;
}

QMap<int, QString> sections(const QString& sectionFileText)
{
    static const QRegularExpression header(QStringLiteral("^\\[(\\d+)\\]$"));
    QString all = sectionFileText;
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMap<int, QString> out;
    int current = -1;
    for (const QString& line : all.split(u'\n')) {
        if (const auto m = header.match(line); m.hasMatch()) {
            current = m.captured(1).toInt();
            // Creates the entry at once, so a header with no lines below it still gives an empty
            // section. Lines ahead of the first header belong to no section and are dropped.
            out[current];
            continue;
        }
        if (current >= 0)
            out[current] += line + u'\n';
    }
    // The file's own last line break ends the last section's text, not a line of its own.
    if (current >= 0 && out[current].endsWith(QStringLiteral("\n\n")))
        out[current].chop(1);
    return out;
}

QString headCode(const QMap<int, QString>& sections, const QString& styleSheet, const QString& script)
{
    QString code = sections.value(0);
    code.replace(QStringLiteral("<nrv_href_1>"), styleSheet, Qt::CaseInsensitive);
    code.replace(QStringLiteral("<nrv_href_2>"), script, Qt::CaseInsensitive);
    return code;
}

QString menuHtml(const QList<MenuLine>& tree, const QMap<int, QString>& sections, const QString& headCode)
{
    QStringList pieces{headCode, sections.value(1), sections.value(2)};
    for (int i = 0; i < tree.size(); ++i) {
        const MenuLine& node = tree.at(i);
        // A node counts as a menu only through the next line being deeper, so an empty menu is
        // written as an item with section 3.
        const bool hasChildren = i + 1 < tree.size() && tree.at(i + 1).level > node.level;
        const MenuNodeParts parts = nodeParts(node.text);
        if (hasChildren)
            pieces << filled(sections.value(node.level == 0 ? 7 : 4), parts);
        else
            pieces << filled(sections.value(3), parts);
        // A last child followed by a node further up closes each level it climbs.
        if (i + 1 < tree.size() && tree.at(i + 1).level < node.level)
            for (int l = tree.at(i + 1).level; l < node.level; ++l)
                pieces << sections.value(5);
    }
    pieces << sections.value(6);
    QString html;
    for (const QString& p : pieces)
        html += p + u'\n';
    return html;
}

QString trimmedSubFolder(const QString& text)
{
    QString folder = text;
    // The end is cut first, so a lone "/" is already gone when the start is checked and an empty
    // name results.
    if (folder.endsWith(u'/') || folder.endsWith(u'\\'))
        folder.chop(1);
    if (folder.startsWith(u'/') || folder.startsWith(u'\\'))
        folder.remove(0, 1);
    return folder;
}

} // namespace menuCode

namespace menuEngine {

QString folder()
{
    return ProgramFolders::dataPath(QStringLiteral("Scripts/Menus/LiveMenu"));
}

QString sectionFile()
{
    return folder() + QStringLiteral("/Norvane.cde");
}

QString previewStyleSheet(int engine)
{
    return QUrl::fromLocalFile(folder() + QStringLiteral("/themes/%1/theme.css").arg(engine)).toString();
}

QString previewScript()
{
    return QUrl::fromLocalFile(folder() + QStringLiteral("/liveMenu.min.js")).toString();
}

// The log begins with the target folder, and a failure returns what has been logged so far; files
// copied by then stay in place.
QStringList copyInto(const QString& target, int engine)
{
    const TextTables& x = nrv::texts();
    QStringList log{x.word(115) + QStringLiteral(": ") + target};
    if (!QDir().mkpath(target)) {
        log << x.word(4) + QStringLiteral(": ") + target;
        return log;
    }
    const QString theme = folder() + QStringLiteral("/themes/%1").arg(engine);
    const QStringList sources{folder() + QStringLiteral("/liveMenu.min.js"), folder() + QStringLiteral("/MIT-license.txt"),
                              theme + QStringLiteral("/base.css"), theme + QStringLiteral("/theme.css")};
    for (const QString& source : sources) {
        // The theme's subfolder is dropped, so "theme.css" lands directly in the target, where the
        // head code of an inserted menu looks for it.
        const QString to = target + u'/' + QFileInfo(source).fileName();
        log << x.word(16) + QStringLiteral(": ") + source + QStringLiteral(" > ") + to;
        if (copyOrMoveFile(QStringLiteral("copy"), source, to, false) != 1) {
            log << x.word(4) + QStringLiteral(": ") + source;
            return log;
        }
    }
    QString report;
    // The pictures keep their "images" subfolder below the target, as they have it below the
    // theme. What their copying reports is added to the log line by line.
    copyFolderFiles(theme + QStringLiteral("/images"), QStringLiteral("*"), target + QStringLiteral("/images"), report, false);
    if (!report.isEmpty())
        log << report.split(u'\n', Qt::SkipEmptyParts);
    return log;
}

} // namespace menuEngine
