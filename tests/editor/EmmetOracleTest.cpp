// Our expansions against the reference tool (the npm package "emmet" run by node), over the
// abbreviations in data/emmet/abbreviations.txt. Both sides are compared with caret markers and
// TABs dropped, lines joined and self-closing tags written alike. The test is skipped where node
// or the package is missing; scripts/emmet-oracle installs the package into the build folder.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "editor/emmet/EmmetEngine.h"
#include "TestDataPath.h"

namespace {
// Returns the lines that are neither blank nor start with "#", untrimmed, so TAB columns survive.
// An abbreviation starting with "#" would therefore be taken for a remark. A file that cannot be
// opened gives an empty list.
QStringList readLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList out;
    for (const QString& l : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty() && !l.startsWith(QLatin1Char('#')))
            out << l;
    return out;
}

QString normalised(QString s)
{
    s.remove(QLatin1Char('|'));
    s.remove(QLatin1Char('\t'));
    s.remove(QLatin1Char('\r'));
    QString joined;
    // Trimming each line before joining takes away indentation and line breaks, so "<p>", "  <br
    // />", "</p>" on three lines ends as "<p><br></p>" once the slash is dropped below.
    for (const QString& l : s.split(QLatin1Char('\n')))
        joined += l.trimmed();
    static const QRegularExpression selfClosing(QStringLiteral("\\s*/>"));
    return joined.replace(selfClosing, QStringLiteral(">"));
}

QString oracleModules()
{
    // The environment variable wins over the default folder, which is found relative to the test
    // program and not to the current directory.
    const QString fromEnv = qEnvironmentVariable("NORVANE_EMMET_ORACLE");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../emmet-oracle/node_modules"));
}
} // namespace

TEST(EmmetOracle, ExpansionsMatchTheReferenceTool)
{
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    const QString modules = QDir(oracleModules()).absolutePath();
    if (node.isEmpty() || !QFileInfo::exists(modules + QStringLiteral("/emmet/package.json")))
        GTEST_SKIP() << "node or the emmet package is missing (scripts/emmet-oracle installs it)";

    const QStringList abbreviations = readLines(QStringLiteral(NORVANE_TEST_DATA "/emmet/abbreviations.txt"));
    // A missing or shortened list would let the loop below pass with little or nothing compared.
    ASSERT_GE(abbreviations.size(), 50);
    QSet<QString> intended;
    // Only the part before the first TAB is the abbreviation; what follows on the line is ignored.
    for (const QString& l : readLines(QStringLiteral(NORVANE_TEST_DATA "/emmet/intentional-differences.txt")))
        intended.insert(l.section(QLatin1Char('\t'), 0, 0));

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("NODE_PATH"), modules);
    p.setProcessEnvironment(env);
    // The script reads all abbreviations from standard input and prints one JSON array in the same
    // order, so entry i belongs to abbreviation i.
    p.start(node,
            {QStringLiteral("-e"),
             QStringLiteral("const e=require('emmet').default;"
                            "const a=require('fs').readFileSync(0,'utf8').split('\\n').filter(Boolean);"
                            "console.log(JSON.stringify(a.map(x=>e(x))));")});
    ASSERT_TRUE(p.waitForStarted());
    p.write(abbreviations.join(QLatin1Char('\n')).toUtf8());
    // The script reads up to the end of its input, so without closing the channel node would wait
    // until the timeout.
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(60000));
    const QJsonArray expected = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
    // If the script throws, it prints no array and the size is 0; the error output then tells why.
    ASSERT_EQ(expected.size(), abbreviations.size()) << p.readAllStandardError().toStdString();

    EmmetEngine engine(QStringLiteral(NORVANE_SOURCE_ROOT "/data/Modules/Emmet/Snippets.ini"), QString());
    for (int i = 0; i < abbreviations.size(); ++i) {
        const QString& a = abbreviations.at(i);
        const bool same = normalised(engine.expand(a, QStringLiteral("xml"), QString())) == normalised(expected.at(i).toString());
        // Listed differences must still differ, which keeps the list from holding entries that are
        // no longer needed.
        if (intended.contains(a))
            EXPECT_FALSE(same) << a.toStdString() << " now matches: take it off the list of differences";
        else
            EXPECT_TRUE(same) << a.toStdString()
                              << "\n  ours:      " << normalised(engine.expand(a, QStringLiteral("xml"), QString())).toStdString()
                              << "\n  reference: " << normalised(expected.at(i).toString()).toStdString();
    }
}
