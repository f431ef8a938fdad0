/*
 * Turns a row of the command table into a started program. Both public entries lead to start(),
 * which picks program and arguments, gets the user's consent and then either launches the program
 * detached or writes the buffer file and hands over to startInThread(). A followed run sits in
 * m_runs under its own number from a successful start until finishRun() takes it out, reads the
 * buffer file back into the editor and frees it. Stop buttons and stopAll() only ask the process
 * to end; the clean-up comes with its finished signal.
 */
#include "tools/userprograms/UserCommandRunner.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QProcess>
#include <QStringDecoder>
#include <QToolBar>
#include <QUrl>

#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/routines/CommandConsent.h"
#include "core/settings/Settings.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "platform/DesktopLauncher.h"
#include "tools/userprograms/UserCommandProcess.h"
#include "tools/userprograms/UserCommandTable.h"
#include "tools/userprograms/UserProgramsPanel.h"
#include "utils/EncodingDetect.h"
#include "utils/LegacyCodePage.h"
#include "utils/TextPlaces.h"

using Col = UserCommandTable::Column;

// What a followed run must remember until it ends. The values are copied from the row at the
// start, so editing or deleting the command meanwhile does not change a run in progress.
struct UserCommandRunner::Run
{
    QString name;
    QString colour;
    bool capture = false;
    bool header = false;
    // Full path, empty when the command has no buffer file; finishRun() tests it to decide whether
    // there is a result to read back.
    QString bufferFile;
    QString bufferTemplate;
    // Becomes null by itself when the editor is destroyed, so a program that outlives its document
    // finds no editor and its result is dropped.
    QPointer<DocEditor> editor;
    // Created without a parent, so it has to be deleted by hand together with the Run.
    UserCommandProcess* process = nullptr;
    QAction* stopButton = nullptr;
};

namespace {
// Any value other than "1" counts as off, and so does a column beyond the end of a short row,
// because value() gives an empty string there.
bool isOn(const QStringList& row, Col c)
{
    return row.value(c) == QStringLiteral("1");
}

QString runTitle(const QString& name)
{
    return fillPlaces(nrv::texts().general(285), QLatin1Char('"') + name + QLatin1Char('"'));
}
} // namespace

// The bar is a child of the window and stays hidden until the first followed run puts a button on
// it.
UserCommandRunner::UserCommandRunner(QMainWindow* window, UserCommandTable& table, ActiveDocument& document)
    : QObject(window), m_window(window), m_table(table), m_document(document)
{
    m_stopBar = new QToolBar(QStringLiteral("Futó események"), window);
    m_stopBar->setObjectName(QStringLiteral("tooluseractionsterm"));
    m_stopBar->setIconSize(QSize(16, 16));
    window->addToolBar(Qt::TopToolBarArea, m_stopBar);
    m_stopBar->hide();
}

// The map holds plain pointers, so runs still going when the window is destroyed are freed here,
// each process before its Run.
UserCommandRunner::~UserCommandRunner()
{
    for (auto& [number, run] : m_runs) {
        delete run->process;
        delete run;
    }
}

// Without an editor the default-built context is returned, with hasDocument not set here. The
// caret is read once, so line, column and line text belong to the same position.
UserCommandContext UserCommandRunner::contextOf(DocEditor* e, const QString& fileName)
{
    UserCommandContext c;
    if (!e)
        return c;
    c.hasDocument = true;
    c.fileName = fileName;
    const BufferCoord caret = e->caretXY();
    c.caretLine = caret.Line;
    c.caretColumn = caret.Char;
    c.selection = e->selectedText();
    c.wordAtCaret = e->wordAtCursor();
    c.lineText = e->buffer().lineText(caret.Line);
    // The word under the pointer.
    BufferCoord mouse;
    // When the pointer is not over a text position, wordAtMouse keeps its initial value.
    if (e->coordAtPoint(e->mapFromGlobal(QCursor::pos()), mouse))
        c.wordAtMouse = e->buffer().wordAt(mouse);
    c.attributeSpan = c.wordAtCaret;
    return c;
}

QByteArray UserCommandRunner::encodeBuffer(const QString& text, const QString& encoding)
{
    QString kind = encoding.toLower();
    // "Auto" tries the legacy code page and decodes the result again: if the text comes back
    // unchanged nothing was lost and "ansi" is used. One character that the page cannot hold makes
    // the two differ, and the text goes out as UTF-8.
    if (kind == QStringLiteral("auto") || kind.isEmpty())
        kind = LegacyCodePage::toUnicode(LegacyCodePage::fromUnicode(text)) == text ? QStringLiteral("ansi") : QStringLiteral("utf8");
    if (kind == QStringLiteral("ansi"))
        return LegacyCodePage::fromUnicode(text);
    // QStringEncoder writes no byte-order mark by default, so the two bytes are put in front by
    // hand; decodeBuffer() can then recognise the encoding.
    if (kind == QStringLiteral("utf16lsb"))
        return QByteArray("\xFF\xFE", 2) + QStringEncoder(QStringEncoder::Utf16LE).encode(text);
    if (kind == QStringLiteral("utf16msb"))
        return QByteArray("\xFE\xFF", 2) + QStringEncoder(QStringEncoder::Utf16BE).encode(text);
    // "utf8" ends here, and so does a name that matched nothing above.
    return text.toUtf8();
}

QString UserCommandRunner::decodeBuffer(const QByteArray& bytes)
{
    QString text = bodyBytesToText(bytes);
    // Only one final line end goes: "a\r\nb\r\n" becomes "a\nb", while "a\n\n" keeps one "\n".
    // Programs commonly end their output with a line end that would otherwise add a line to the
    // document.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

// The placeholders are tested in the order $t, $l, $w, $T and the first one found decides, so a
// template with both $t and $l replaces the selection. The comparison is case-sensitive, which
// keeps $t and $T apart. A template with none of them replaces no text. Every branch must reach
// endUndoAction(), or the undo group would stay open.
void UserCommandRunner::applyBuffer(DocEditor* e, const QString& contentTemplate, const QString& text)
{
    if (!e)
        return;
    e->buffer().beginUndoAction();
    const BufferCoord caret = e->caretXY();
    // Gives $t something to replace when nothing is selected. Columns count from 1, so {1, line}
    // is the start of the caret line. The caret was saved before this, because selecting may move
    // it.
    if (!e->selAvail()) {
        const int lineStart = e->buffer().indexFromCoord({1, caret.Line});
        e->selectRange(lineStart, lineStart + int(e->buffer().lineText(caret.Line).size()));
    }
    if (contentTemplate.contains(QStringLiteral("$t"))) {
        // The smaller index is the start of the selection whichever way it was made. It is read
        // before the replacement and used to select the new text: start 10 and a result of 4
        // characters select 10 to 14.
        const int start = std::min(e->selStart(), e->anchorIndex());
        e->replaceSelectedText(text);
        e->selectRange(start, start + int(text.size()));
    } else if (contentTemplate.contains(QStringLiteral("$l"))) {
        e->buffer().setLineText(caret.Line, text);
        e->setCaretXY(caret);
    } else if (contentTemplate.contains(QStringLiteral("$w"))) {
        // Back to the saved caret first, since the line selection above may have moved it and
        // another word would be taken.
        e->setCaretXY(caret);
        e->selectWordAtCaret();
        e->replaceSelectedText(text);
    } else if (contentTemplate.contains(QStringLiteral("$T"))) {
        const int start = std::min(e->selStart(), e->anchorIndex());
        e->selectAll();
        e->replaceSelectedText(text);
        // The new text may be shorter than the old one, so the remembered position is limited to
        // its length.
        e->setSelStart(std::min(start, e->buffer().textLength()));
    }
    e->buffer().endUndoAction();
}

// The colour is a prefix within the line itself, "|808080|" for example. With the setting at "0"
// the prefix is empty and the lines go out bare.
QString UserCommandRunner::lineColour(const QString& colour) const
{
    return nrv::settings().text(Setting::CMDLineLineColor) == QStringLiteral("0") ? QString()
                                                                                  : QLatin1Char('|') + colour + QLatin1Char('|');
}

// Quotes are added for display alone, around empty arguments and those with a space, so that their
// limits can be seen; the list that is run stays unchanged. Closing the box without choosing Yes
// counts as a refusal.
bool UserCommandRunner::confirmed(const QString& program, const QStringList& arguments)
{
    QStringList shown{program};
    for (const QString& a : arguments)
        shown << (a.contains(QLatin1Char(' ')) || a.isEmpty() ? QLatin1Char('"') + a + QLatin1Char('"') : a);
    return QMessageBox::question(m_window, QStringLiteral("Esemény futtatása"),
                                 QStringLiteral("A dokumentum szövege a következő program futtatását kéri:\n\n")
                                     + shown.join(QLatin1Char(' ')) + QStringLiteral("\n\nFuttatod?"))
        == QMessageBox::Yes;
}

void UserCommandRunner::run(const QString& name, const QString& parameters)
{
    start(name, parameters, nullptr);
}

// The non-null pointer is what tells start() that the text came from a document. It needs to live
// only for the duration of the call.
void UserCommandRunner::runForDocumentText(const QString& name, const QString& text)
{
    start(name, QString(), &text);
}

// The order matters: checks that can refuse the command come first, then the question for "$?",
// then consent, and only after that is a file written or a program started. A null documentText
// means an ordinary run; otherwise the text is the single argument and the template handling is
// skipped.
void UserCommandRunner::start(const QString& name, const QString& parameters, const QString* documentText)
{
    const int index = m_table.find(name);
    if (index < 0 || name.isEmpty())
        return;
    // A copy of the row, which may be changed below and stored back.
    QStringList row = m_table.row(index);
    nrv::messages().showInfo(nrv::texts().message(160) + QLatin1Char(' ') + name, MessageLevel::Plain);
    DocEditor* editor = m_document.editor();
    const QString fileName = m_document.fileName();
    QString program = expandWindowsFolderVariables(row.value(Col::Program));
    const QString templ = documentText ? *documentText : parameters.isEmpty() ? row.value(Col::Params) : parameters;
    // A command that runs the document, or names its file, needs a document saved to a file:
    // it is not started without it.
    if (fileName.isEmpty() && (program.isEmpty() || (!documentText && usercommand::usesFileName(templ)))) {
        if (!editor)
            nrv::messages().showInfo(name + QStringLiteral(": nincs megnyitott dokumentum."), MessageLevel::Warning);
        else
            nrv::messages().showInfo(name + QStringLiteral(": ") + nrv::texts().message(10), MessageLevel::Warning);
        return;
    }
    // A row with no program runs the document's own file; the check above made sure that it has a
    // name.
    if (program.isEmpty())
        program = fileName;
    if (!documentText && usercommand::placesValueInCode(program, templ)) {
        nrv::messages().showInfo(name + QLatin1Char('\n')
                                     + QStringLiteral("A parancs a dokumentum szövegét egy értelmező parancssorban "
                                                      "megadott kódjába tenné, ahol az programként futna. Add át "
                                                      "külön paraméterként (például Pythonban: sys.argv[1])."),
                                 MessageLevel::Error, {.asDialog = true});
        return;
    }
    QString asked;
    if (!documentText && templ.contains(QStringLiteral("$?"))) {
        QString caption = QStringLiteral("Paraméteres futtatás");
        asked = QInputDialog::getText(m_window, caption + QLatin1Char(':'), runTitle(name));
    }
    const QString folder = expandWindowsFolderVariables(row.value(Col::Dir));
    const UserCommandContext context = contextOf(editor, fileName);
    // A relative name lies in the Temp folder of the program's data. startInThread() works out the
    // same path again for reading the result, so the two expressions must stay alike.
    const QString bufferFile = row.value(Col::BufferFile).isEmpty()
        ? QString()
        : (QDir::isAbsolutePath(row.value(Col::BufferFile))
               ? row.value(Col::BufferFile)
               : ProgramFolders::dataPath(QStringLiteral("Temp/")) + row.value(Col::BufferFile));
    // A document's text never adds or splits arguments, nor fills placeholders.
    const CommandArgs command =
        documentText ? CommandArgs{program, {*documentText}} : usercommand::command(program, templ, context, bufferFile, folder, asked);
    const QStringList& arguments = command.arguments;
    // Text from a document is shown to the user as a full command line at each run. Other commands
    // go through commandconsent, which gets the finished command and also the stored program with
    // the template before its values are filled in.
    if (documentText && !confirmed(program, arguments))
        return;
    if (!documentText && !commandconsent::mayRun(command, row.value(Col::Program) + QLatin1Char('\n') + templ))
        return;
    // Output capture and the buffer file belong to followed runs; this branch returns before
    // either is touched.
    if (!isOn(row, Col::Thread)) {
        // A program of the user's own, started and left alone; a document without a program
        // opens in the desktop's program for it.
        const bool ok = program == fileName && !QFileInfo(program).isExecutable()
            ? nrv::launcher().openUrl(QUrl::fromLocalFile(program))
            : nrv::launcher().startDetached(program, arguments, folder);
        if (!ok)
            nrv::messages().showInfo(nrv::texts().message(162) + QLatin1Char('\n') + program, MessageLevel::Error, {.asDialog = true});
        else
            nrv::messages().showInfo(QString(), MessageLevel::Plain);
        return;
    }
    // An empty or black colour would not show on the list: grey.
    if (row.value(Col::Color).isEmpty() || row.value(Col::Color) == QStringLiteral("000000")) {
        // Mode 2 with an empty old name replaces the row under its own name, so the grey stays in
        // the table for later runs too.
        row[Col::Color] = QStringLiteral("808080");
        m_table.store(row, 2, QString());
    }
    if (!bufferFile.isEmpty()) {
        // With nothing selected the caret line is what the result replaces, so it is what the
        // program gets as the selection.
        UserCommandContext bufferContext = context;
        // Only the buffer's copy of the context is changed. The arguments were built earlier from
        // the real, empty selection.
        if (bufferContext.selection.isEmpty())
            bufferContext.selection = context.lineText;
        const QString content = usercommand::bufferContent(row.value(Col::BufferContent), bufferContext);
        QDir().mkpath(QFileInfo(bufferFile).absolutePath());
        QFile f(bufferFile);
        // The editor is tested first, so that without one no file is created or emptied. f is
        // closed at the end of this block, which puts its content on disk before the program
        // starts.
        if (!editor || !f.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || f.write(encodeBuffer(content, row.value(Col::BufferCharset))) < 0) {
            nrv::messages().showInfo(name + QLatin1Char('\n') + nrv::texts().message(23) + QLatin1Char('\n') + bufferFile,
                                     MessageLevel::Error, {.asDialog = true});
            return;
        }
    }
    startInThread(row, program, arguments, templ);
}

// Nothing is registered until the process has started: the Run enters m_runs and gets its button
// afterwards, so a failed start has just two objects to delete.
void UserCommandRunner::startInThread(const QStringList& row, const QString& program, const QStringList& arguments,
                                      const QString& shownParameters)
{
    auto* run = new Run;
    run->name = row.value(Col::Name);
    run->colour = row.value(Col::Color);
    run->capture = isOn(row, Col::Capture);
    run->header = isOn(row, Col::Frame);
    run->bufferTemplate = row.value(Col::BufferContent);
    if (!row.value(Col::BufferFile).isEmpty())
        run->bufferFile = QDir::isAbsolutePath(row.value(Col::BufferFile))
            ? row.value(Col::BufferFile)
            : ProgramFolders::dataPath(QStringLiteral("Temp/")) + row.value(Col::BufferFile);
    // The result goes back to the editor that was active at the start, even if the user has moved
    // to another document by then.
    run->editor = m_document.editor();
    run->process = new UserCommandProcess;
    run->process->setLegacyCodePage(isOn(row, Col::Oem));
    // Numbers go up and are not handed out twice, so a late signal or click cannot reach a newer
    // run.
    const int number = ++m_runCounter;
    const QString info =
        lineColour(nrv::settings().text(Setting::ProgramInfoColor).isEmpty() ? QStringLiteral("00ff00")
                                                                             : nrv::settings().text(Setting::ProgramInfoColor));
    // Output is read even when it is not captured; the lines are then simply dropped.
    connect(run->process, &UserCommandProcess::lineRead, this, [this, run](const QString& line) {
        if (run->capture)
            emit outputLines({lineColour(run->colour) + line});
    });
    // Captures the number and not the pointer: finishRun() looks it up and does nothing when the
    // run is already gone. The exit code is not used.
    connect(run->process, &UserCommandProcess::finished, this, [this, number](bool stopped) { finishRun(number, stopped); });
    QString error;
    if (!run->process->start(program, arguments, expandWindowsFolderVariables(row.value(Col::Dir)), &error)) {
        nrv::messages().showInfo(nrv::texts().message(162) + QLatin1Char('\n') + program + QLatin1Char('\n') + error, MessageLevel::Error,
                                 {.asDialog = true});
        delete run->process;
        delete run;
        return;
    }
    m_runs[number] = run;
    if (run->capture && run->header)
        emit outputLines({info + QStringLiteral("< ") + runTitle(run->name) + QStringLiteral(" (") + QFileInfo(program).fileName()
                          + QStringLiteral(") >")});
    QString hint = run->name;
    if (!m_document.fileName().isEmpty())
        hint += QStringLiteral(" > ") + QFileInfo(m_document.fileName()).fileName();
    run->stopButton = m_stopBar->addAction(QIcon::fromTheme(QStringLiteral("process-stop")), run->name);
    run->stopButton->setObjectName(QStringLiteral("toolbaritemterminate") + QString::number(number));
    run->stopButton->setToolTip(hint + QLatin1Char('\n') + nrv::texts().general(282) + QStringLiteral(" [ ") + program + QLatin1Char(' ')
                                + shownParameters + QStringLiteral(" ]"));
    // Looked up at the click, because the run may have ended before the click is handled.
    connect(run->stopButton, &QAction::triggered, this, [this, number] {
        if (auto it = m_runs.find(number); it != m_runs.end())
            it->second->process->stop();
    });
    m_stopBar->show();
    nrv::messages().showInfo(QString(), MessageLevel::Plain);
}

// Takes the run out of the map first, so that a second call for the same number returns at once
// and runningCount() no longer includes it.
void UserCommandRunner::finishRun(int number, bool stopped)
{
    auto it = m_runs.find(number);
    if (it == m_runs.end())
        return;
    Run* run = it->second;
    m_runs.erase(it);
    // The file is read back after a stopped run as well. If the editor is gone the content is
    // dropped, but the file is removed all the same. It is closed before that, as some platforms
    // refuse to delete an open file.
    if (!run->bufferFile.isEmpty() && QFileInfo::exists(run->bufferFile)) {
        QFile f(run->bufferFile);
        if (run->editor && f.open(QIODevice::ReadOnly))
            applyBuffer(run->editor, run->bufferTemplate, decodeBuffer(f.readAll()));
        f.close();
        QFile::remove(run->bufferFile);
    }
    if (run->capture && run->header) {
        const QString info = nrv::settings().text(Setting::ProgramInfoColor);
        emit outputLines({lineColour(info.isEmpty() ? QStringLiteral("00ff00") : info) + QStringLiteral("< ")
                          + nrv::texts().word(stopped ? 112 : 120) + QStringLiteral(" >")});
    }
    if (run->stopButton) {
        // deleteLater() leaves the action alive until the event loop runs, so it is taken off the
        // bar explicitly; otherwise the test below would still count it and keep the bar visible.
        m_stopBar->removeAction(run->stopButton);
        run->stopButton->deleteLater();
    }
    m_stopBar->setVisible(!m_stopBar->actions().isEmpty());
    // This method runs inside the process's own finished signal, so the object must not be deleted
    // until that call has returned.
    run->process->deleteLater();
    delete run;
}

void UserCommandRunner::stopAll()
{
    // A stopped run leaves the table at once: stop from a copy of the numbers.
    std::vector<int> numbers;
    for (const auto& entry : m_runs)
        numbers.push_back(entry.first);
    // Each number is looked up again, as stopping one run can already have removed entries.
    for (int number : numbers)
        if (auto it = m_runs.find(number); it != m_runs.end())
            it->second->process->stop();
}
