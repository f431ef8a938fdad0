#pragma once
// A document editor in an HTML document, the shipped snippets file in a program folder of its
// own, and the Emmet command over them; what the command puts in the document.
#include <QDir>
#include <QFile>
#include <QMenu>

#include "SourcePaths.h"
#include "TestSupport.h"
#include "core/ProgramFolders.h"
#include "core/messages/Messages.h"
#include "editor/control/DocEditor.h"
#include "editor/lang/LangDefinitions.h"
#include "html/emmet/EmmetCommand.h"

// A document editor, the shipped snippets file in a program folder of its own, and the command.
struct CommandFixture
{
    TempProgramFolder folder;
    FakeMessages presenter;
    DocEditor ed;
    QMenu modeMenu;
    LangDefinitions defs;
    EmmetCommand cmd{defs, [this] { return &ed; }, &modeMenu, nullptr};
    CommandFixture()
    {
        const QString from = QStringLiteral(NORVANE_SOURCE_ROOT "/data/Modules/Emmet/");
        QDir().mkpath(folder.file(QStringLiteral("Modules/Emmet")));
        QFile::copy(from + QStringLiteral("Snippets.ini"), folder.file(QStringLiteral("Modules/Emmet/Snippets.ini")));
        QFile::copy(from + QStringLiteral("Lorem.txt"), folder.file(QStringLiteral("Modules/Emmet/Lorem.txt")));
        nrv::messages().setPresenter(&presenter);
        modeMenu.setToolTip(QStringLiteral("Szerkesztő üzemmódja|tip"));
        ed.setLineEndMode(LineEnd::LF);
        ed.resize(500, 300);
        ed.show();
        defs.setModeCaption(QStringLiteral("HTML"));
    }
    ~CommandFixture() { nrv::messages().setPresenter(nullptr); }
    void typeLine(const QString& text)
    {
        ed.setText(text);
        const int last = ed.lineCount();
        ed.setCaretXY({int(ed.lineText(last).size()) + 1, last});
    }
    // The text Ctrl+E puts in place of the abbreviation typed after "x " with the caret after it.
    QString insertedFromCaret(const QString& abbreviation)
    {
        typeLine(QStringLiteral("x ") + abbreviation);
        cmd.run(false);
        const QString text = ed.text();
        return text.startsWith(QLatin1String("x ")) ? text.mid(2) : text;
    }
    // The same with the abbreviation selected between "x " and " y".
    QString insertedFromSelection(const QString& abbreviation)
    {
        ed.setText(QStringLiteral("x ") + abbreviation + QStringLiteral(" y"));
        ed.setSelStart(2);
        ed.setSelLength(int(abbreviation.size()));
        cmd.run(false);
        const QString text = ed.text();
        return text.startsWith(QLatin1String("x ")) && text.endsWith(QLatin1String(" y")) ? text.mid(2, text.size() - 4) : text;
    }
};
