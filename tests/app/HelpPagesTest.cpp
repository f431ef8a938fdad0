// The shipped help pages against the help keys the program stores: F1 and the help buttons must
// never land on a missing page or a missing section, and every page must parse.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

#include "TestSupport.h"
#include "options/OptionsTestSupport.h"
#include "SourcePaths.h"

namespace {

// The folder comes from the source tree's path given at build time, so the test reads the pages
// kept with the sources whatever the current folder is.
QString helpDir()
{
    return QStringLiteral(NORVANE_SOURCE_DATA) + QStringLiteral("/Data/help");
}

// Bytes that aren't valid UTF-8 turn into replacement characters here without an error. The
// well-formedness test finds them by encoding the text again and comparing it with the file.
QString text(const QString& path)
{
    return QString::fromUtf8(readFileBytes(path));
}

// Help keys the sources store, with the file they come from: the third argument of the panel
// openers, direct assignments of the current key, topics handed to the help opener (a "key#n"
// with its section), and the "key#n|caption" hints of help buttons (those with their anchor).
struct KeyUse
{
    // The key is a page's file name without ".html". The anchor is the id of a section in it and
    // is empty when the whole page is meant; where only serves the failure messages.
    QString key;
    QString anchor;
    QString where;
};

// The sources are searched as text, so a key is found only when it stands as a literal in one of
// these forms in a .cpp file. Headers aren't read, and a key put together at run time isn't seen.
// A new way of passing help keys needs its own pattern here.
QList<KeyUse> keysInSources()
{
    static const QRegularExpression literal(QString::fromLatin1(R"re(QStringLiteral\("([^"]*)"\))re"));
    // The captured arguments may run over several lines and hold nested parentheses; they end at
    // the last closing one before a semicolon or an opening brace.
    static const QRegularExpression opener(QString::fromLatin1(R"re((?:showPanel|ShowfBeker)\(([^;{]*)\))re"));
    static const QRegularExpression direct(QString::fromLatin1(
        R"re((?:[hH]elpKey\s*=|[sS]etHelpKey\(|LocalHelp\(|helpRequested\(|[hH]elp(?:\(\))?\.openPage\()\s*QStringLiteral\("([^"]+)"\))re"));
    // The key must start the string literal, so "options#3|Caption" gives the key options and the
    // section 3.
    static const QRegularExpression hint(QString::fromLatin1(R"re("([a-z][a-z0-9_-]*)#([0-9]+)\|)re"));
    QList<KeyUse> out;
    QDirIterator it(QStringLiteral(NORVANE_SOURCE_ROOT) + QStringLiteral("/src"), {QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString src = text(file);
        const QString where = QFileInfo(file).fileName();
        // The outer iterator moves on in the start of the inner loop, once per round. The last
        // literal among the arguments is taken as the key; a declaration of an opener has no
        // literals and adds nothing.
        for (auto m = opener.globalMatch(src); m.hasNext();) {
            QString last;
            for (auto l = literal.globalMatch(m.next().captured(1)); l.hasNext();)
                last = l.next().captured(1);
            if (!last.isEmpty())
                out.append({last, {}, where});
        }
        for (auto m = direct.globalMatch(src); m.hasNext();) {
            const QString topic = m.next().captured(1); // may bring its section: "key#n"
            // "key#n" splits into key and n. Without a # the second part is empty, which means no
            // section is checked.
            out.append({topic.section(QLatin1Char('#'), 0, 0), topic.section(QLatin1Char('#'), 1), where});
        }
        for (auto m = hint.globalMatch(src); m.hasNext();) {
            const auto h = m.next();
            out.append({h.captured(1), h.captured(2), where});
        }
    }
    return out;
}

// Only ids in double quotes are collected. A letter right before the name, as in valid="x", rules
// the match out.
QSet<QString> idsOf(const QString& html)
{
    static const QRegularExpression id(QString::fromLatin1(R"re(\bid="([^"]+)")re"));
    QSet<QString> out;
    for (auto m = id.globalMatch(html); m.hasNext();)
        out.insert(m.next().captured(1));
    return out;
}

QStringList pages()
{
    return QDir(helpDir()).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

// Opening and closing tags pair up (void elements aside); empty when they do, else the fault.
QString tagBalance(const QString& html)
{
    // These elements have no closing tag; on the stack they would be reported as unclosed.
    static const QSet<QString> voids = {QStringLiteral("meta"), QStringLiteral("link"), QStringLiteral("br"),
                                        QStringLiteral("hr"),   QStringLiteral("img"),  QStringLiteral("input")};
    static const QRegularExpression tag(QString::fromLatin1(R"re(<(/?)([a-zA-Z][a-zA-Z0-9]*)\b[^>]*>)re"));
    QStringList open;
    for (auto m = tag.globalMatch(html); m.hasNext();) {
        const auto t = m.next();
        const QString name = t.captured(2).toLower();
        if (voids.contains(name))
            continue;
        // Open tags form a stack, and each closing tag must match the latest one. For <p><b></p>
        // the stack gives b where p is needed, so the result is "unexpected </p>". The empty check
        // comes first because takeLast needs a non-empty list.
        if (t.captured(1).isEmpty()) {
            open.append(name);
        } else if (open.isEmpty() || open.takeLast() != name) {
            return QStringLiteral("unexpected </%1>").arg(name);
        }
    }
    return open.isEmpty() ? QString() : QStringLiteral("unclosed <%1>").arg(open.last());
}

} // namespace

TEST(HelpPages, EveryStoredKeyHasItsPageAndSection)
{
    QList<KeyUse> uses;
    const PanelFakes registered; // every area's panels with their help keys
    for (const PanelSpec& p : nrv::panels().panels())
        if (!p.helpKey.isEmpty())
            uses.append({p.helpKey, {}, QStringLiteral("panel ") + p.name});
    const QList<KeyUse> fromSources = keysInSources();
    // The scan must see the openers, or it proves nothing.
    ASSERT_TRUE(std::any_of(fromSources.begin(), fromSources.end(), [](const KeyUse& u) { return u.key == QLatin1String("options"); }));
    uses += fromSources;
    // The empty key stands for the welcome page. No source literal has to name it, so it is added
    // by hand.
    uses.append({QStringLiteral("welcome"), {}, QStringLiteral("the empty key")});

    for (const KeyUse& u : uses) {
        const QString page = helpDir() + QLatin1Char('/') + u.key + QStringLiteral(".html");
        ASSERT_TRUE(QFileInfo::exists(page)) << "no page for help key \"" << u.key.toStdString() << "\" (" << u.where.toStdString() << ")";
        // A missing page ends the test at once, since there is nothing to search in. Missing
        // sections are only noted, so one run lists them together.
        if (!u.anchor.isEmpty()) {
            EXPECT_TRUE(idsOf(text(page)).contains(u.anchor)) << u.key.toStdString() << " has no section #" << u.anchor.toStdString();
        }
    }
}

TEST(HelpPages, LinksBetweenPagesResolve)
{
    static const QRegularExpression href(QString::fromLatin1(R"re(href="([^"]*)")re"));
    // The ids of all pages are collected before any link is checked, because a link may point to a
    // page that comes later in the order.
    QMap<QString, QSet<QString>> ids;
    for (const QString& f : pages())
        ids.insert(f, idsOf(text(helpDir() + QLatin1Char('/') + f)));
    ASSERT_FALSE(ids.isEmpty());
    for (const QString& f : pages()) {
        const QString html = text(helpDir() + QLatin1Char('/') + f);
        for (auto m = href.globalMatch(html); m.hasNext();) {
            const QString target = m.next().captured(1);
            // A target has three forms: "a.html" is a whole page, "a.html#3" a section in it, and
            // "#3" has an empty file part and means a section of the page that holds the link.
            const int hash = target.indexOf(QLatin1Char('#'));
            const QString file = hash < 0 ? target : target.left(hash);
            const QString anchor = hash < 0 ? QString() : target.mid(hash + 1);
            if (file.endsWith(QLatin1String(".css"))) {
                EXPECT_TRUE(QFileInfo::exists(helpDir() + QLatin1Char('/') + file)) << f.toStdString();
                continue;
            }
            const QString page = file.isEmpty() ? f : file;
            // Any target other than a style sheet has to be one of the pages in the folder, so a
            // link to an outside address fails here as well.
            ASSERT_TRUE(ids.contains(page)) << f.toStdString() << " links to missing " << target.toStdString();
            if (!anchor.isEmpty()) {
                EXPECT_TRUE(ids.value(page).contains(anchor)) << f.toStdString() << " links to missing " << target.toStdString();
            }
        }
    }
}

TEST(HelpPages, PagesAreWellFormedHungarianHtml)
{
    // The outside checker is optional: where it isn't installed its part is skipped, and the tag
    // balance is still checked.
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    for (const QString& f : pages()) {
        const QString path = helpDir() + QLatin1Char('/') + f;
        const QString html = text(path);
        SCOPED_TRACE(f.toStdString());
        EXPECT_TRUE(html.startsWith(QLatin1String("<!DOCTYPE html>")));
        EXPECT_TRUE(html.contains(QLatin1String("<html lang=\"hu\">")));
        EXPECT_TRUE(html.contains(QLatin1String("<meta charset=\"utf-8\">")));
        EXPECT_TRUE(html.contains(QLatin1String("href=\"help.css\"")));
        // A page without a title element fails too, since the text after a missing <title> is
        // empty.
        EXPECT_FALSE(html.section(QLatin1String("<title>"), 1).section(QLatin1String("</title>"), 0, 0).trimmed().isEmpty());
        // Hungarian text survives only as valid UTF-8.
        EXPECT_EQ(html.toUtf8(), readFileBytes(path));
        EXPECT_EQ(tagBalance(html), QString());
        if (!xmllint.isEmpty()) {
            QProcess p;
            p.start(xmllint, {QStringLiteral("--html"), QStringLiteral("--noout"), path});
            ASSERT_TRUE(p.waitForFinished(30000));
            EXPECT_EQ(p.exitCode(), 0);
            // Warnings can leave the exit code at 0, so the error output must be empty as well.
            EXPECT_EQ(p.readAllStandardError().trimmed(), QByteArray());
        }
    }
}
