#pragma once
// What the export tests share: the tools they check results with, a highlighted page and the
// shipped page template.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <Qsci/qsciscintilla.h>
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/control/EditorLook.h"

#include "HighlighterTestSupport.h"
#include "SourcePaths.h"
#include "core/ProgramFolders.h"
#include "editor/highlight/HighlighterStore.h"
#include "ScintillaOf.h"

namespace exporttest {

inline bool have(const char* tool)
{
    return !QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty();
}

inline QString run(const QString& program, const QStringList& args, int* code = nullptr)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    if (code)
        *code = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A highlighted page of mixed languages with accents and characters the formats must escape.
inline void fill(DocEditor& ed)
{
    sci(ed).setUtf8(true);
    ed.look().setLexer(HighlighterStore::builtinLexer(0, &ed));
    ed.buffer().setText(QStringLiteral("<p class=\"x\">\u00c1rv\u00edzt\u0171r\u0151 {50%} & $a_b #1 \\ ~^</p>\n"
                                       "<style>body { color: red; }</style>\n"
                                       "<script>var s = \"<b>\";</script>\n"
                                       "<?php echo $v; ?>\n"));
}

// The page template the program ships, in the test's data folder.
inline void installExportTemplate()
{
    const QString target = ProgramFolders::dataPath(QStringLiteral("Patterns/exportcode.html"));
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile::copy(QStringLiteral(NORVANE_SOURCE_ROOT "/data/Patterns/exportcode.html"), target);
}

} // namespace exporttest
