#pragma once
// A document editor in an HTML document, the shipped snippets file in a program folder of its
// own, and the Emmet command over them; what the command puts in the document.
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>

#include "PanelTestSupport.h"
#include "../editor/WindowHostTestSupport.h"
#include "SourcePaths.h"
#include "TestSupport.h"
#include "core/ProgramFolders.h"
#include "core/messages/Messages.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/events/EditorEvents.h"
#include "editor/events/LinkRunner.h"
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
    FakeDocument document; // its editor is `ed`
    EmmetCommand cmd{defs, document, &modeMenu, nullptr};
    CommandFixture()
    {
        document.documents = 1;
        document.editorWidget = &ed;
        const QString from = QStringLiteral(NORVANE_SOURCE_ROOT "/data/Modules/Emmet/");
        QDir().mkpath(folder.file(QStringLiteral("Modules/Emmet")));
        QFile::copy(from + QStringLiteral("Snippets.ini"), folder.file(QStringLiteral("Modules/Emmet/Snippets.ini")));
        QFile::copy(from + QStringLiteral("Lorem.txt"), folder.file(QStringLiteral("Modules/Emmet/Lorem.txt")));
        nrv::messages().setPresenter(&presenter);
        modeMenu.setToolTip(QStringLiteral("Szerkesztő üzemmódja|tip"));
        ed.buffer().setLineEndMode(LineEnd::LF);
        ed.resize(500, 300);
        ed.show();
        defs.setModeCaption(QStringLiteral("HTML"));
    }
    ~CommandFixture() { nrv::messages().setPresenter(nullptr); }
    void typeLine(const QString& text)
    {
        ed.buffer().setText(text);
        const int last = ed.buffer().lineCount();
        ed.setCaretXY({int(ed.buffer().lineText(last).size()) + 1, last});
    }
    // The text Ctrl+E puts in place of the abbreviation typed after "x " with the caret after it.
    QString insertedFromCaret(const QString& abbreviation)
    {
        typeLine(QStringLiteral("x ") + abbreviation);
        cmd.run(false);
        const QString text = ed.buffer().text();
        return text.startsWith(QLatin1String("x ")) ? text.mid(2) : text;
    }
    // The same with the abbreviation selected between "x " and " y".
    QString insertedFromSelection(const QString& abbreviation)
    {
        ed.buffer().setText(QStringLiteral("x ") + abbreviation + QStringLiteral(" y"));
        ed.setSelStart(2);
        ed.setSelLength(int(abbreviation.size()));
        cmd.run(false);
        const QString text = ed.buffer().text();
        return text.startsWith(QLatin1String("x ")) && text.endsWith(QLatin1String(" y")) ? text.mid(2, text.size() - 4) : text;
    }
};

// What the typing aids ask of the window around the editor: nothing these tests look at.
class QuietEventHost : public EditorEventHost, public LinkTargets
{
public:
    DocEditor* editor = nullptr;
    DocEditor* activeEditor() const override { return editor; }
    bool startupDone() const override { return true; }
    QString documentFolder() const override { return {}; }
    LinkTargets& linkTargets() override { return *this; }
    void showMousePosition(const QString&) override {}
    void runCompletion() override {}
    QString clipTrigger() const override { return {}; }
    bool hasClip(const QString&) const override { return false; }
    void insertClip(const QString&) override {}
    void showClipLibraries() override {}
    void offerTagList(const QString&) override {}
    void reeditSelectedTag() override {}
    bool replacesSelectionWithClipboard() const override { return false; }
    void focusDocument() override {}
    void openInProgram(const QString&) override {}
    void runUserCommand(const QString&, const QString&) override {}
    void offerActions(const QStringList&, const QString&) override {}
};

// The command in a document typed into key by key as a user types, with the typing aids on and
// their bracket pairs as they come (setting 90 on).
struct TypingFixture
{
    FakeSettings settings;
    CommandFixture doc;
    QuietEventHost host;
    EditorEvents events{doc.defs, host};
    TypingFixture()
    {
        settings.values[Setting::EditorAutoBracket] = QStringLiteral("1");
        host.editor = &doc.ed;
        events.attach(&doc.ed);
        doc.ed.setFocus();
    }
    void key(int key, const QString& text = {})
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        doc.ed.typeKey(&press);
    }
    void type(const QString& text)
    {
        for (QChar c : text)
            key(c.unicode() < 128 ? QKeySequence(QString(c))[0].key() : Qt::Key_unknown, QString(c));
    }
    // The text of the document after Ctrl+E.
    QString expanded()
    {
        doc.cmd.run(false);
        return doc.ed.buffer().text();
    }
};
