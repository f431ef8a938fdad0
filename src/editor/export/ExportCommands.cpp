/*
 * Carries out the export, print and word wrap commands on an editor. exportDocument asks for a
 * path, settles what happens to an existing file and hands over to exportToFile, which builds the
 * bytes for the kind and writes them through AtomicFile; the clipboard kind leaves early through
 * exportToClipboard. printDocument drives a PrintPanel, either shown or used unseen for an
 * immediate print. The panel's choice is kept between prints in the one object behind lastChoice.
 */
#include "editor/export/ExportCommands.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QPrinterInfo>
#include <QStringEncoder>
#include <QUrl>
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/control/EditorLook.h"

#include "editor/export/Exporters.h"
#include "editor/export/PrintPanel.h"
#include "editor/export/StyledText.h"
#include "utils/AtomicFile.h"
#include "core/ProgramFolders.h"
#include "core/SoftAssert.h"
#include "editor/capabilities/HtmlPageExport.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "utils/TextPlaces.h"

QString ExportCommands::askWithSaveDialog(const QString& startName, const QString& filter)
{
    // The dialog's own overwrite question is off because exportDocument asks about an existing
    // file itself; with both on, the user would be asked twice.
    return QFileDialog::getSaveFileName(nullptr, QString(), startName, filter, nullptr, QFileDialog::DontConfirmOverwrite);
}

QString ExportCommands::extensionFor(int kind)
{
    switch (kind) {
    case Rtf:
        return QStringLiteral(".rtf");
    case Html:
        return QStringLiteral(".htm");
    case Tex:
        return QStringLiteral(".tex");
    // The clipboard kind and unknown kinds have no extension.
    default:
        return QString();
    }
}

QString ExportCommands::proposedName(const QString& documentFileName, int kind)
{
    // The document's name with the export's extension: "index.html" -> "index.htm" for HTML,
    // "index.tex" for TeX; a name without extension keeps its name.
    const QFileInfo info(documentFileName);
    // Only the last extension is dropped: "archive.tar.gz" gives "archive.tar" plus the new one. A
    // name like ".profile" has an empty base name, so the whole name is used and RTF proposes
    // ".profile.rtf".
    const QString base = info.completeBaseName().isEmpty() ? info.fileName() : info.completeBaseName();
    return base.isEmpty() ? QString() : base + extensionFor(kind);
}

QString ExportCommands::withExtension(const QString& chosen, int kind)
{
    // Only the file name is searched, so a dot in a folder name does not count. A dot anywhere in
    // the name keeps it unchanged: "v1.2" gets no extension.
    if (QFileInfo(chosen).fileName().contains(QLatin1Char('.')))
        return chosen;
    return chosen + extensionFor(kind);
}

bool ExportCommands::exportToFile(DocEditor* editor, int kind, const QString& path, const QString& title, QString* error,
                                  const HtmlPageExport* html)
{
    const StyledText text = StyledText::fromEditor(editor, true);
    QByteArray bytes;
    if (kind == Rtf) {
        bytes = Exporters::rtf(text, title);
    } else if (kind == Html) {
        // The whole text in the highlighter's colours through the page template.
        NRV_CHECK(html, return false);
        QString failure;
        const QString page = html->pageOf(editor, &failure);
        // An empty page means failure; its reason is passed on only when the caller gave a place
        // for it.
        if (page.isEmpty()) {
            if (error)
                *error = failure;
            return false;
        }
        // The page is written as UTF-16LE with a byte order mark, which tells a browser the
        // encoding before it reads any markup.
        QStringEncoder enc(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
        bytes = enc(page);
    } else if (kind == Tex) {
        bytes = Exporters::tex(text, title);
    } else {
        // The clipboard kind and unknown kinds write no file and leave error untouched.
        return false;
    }
    return AtomicFile::write(path, bytes, error);
}

bool ExportCommands::exportToClipboard(DocEditor* editor)
{
    const StyledText text = StyledText::fromEditor(editor, true);
    auto* mime = new QMimeData;
    const QByteArray rtf = Exporters::rtf(text);
    // The same bytes go out under both common RTF type names, since programs differ in which one
    // they look for; the plain text serves those that read neither.
    mime->setData(QStringLiteral("text/rtf"), rtf);
    mime->setData(QStringLiteral("application/rtf"), rtf);
    mime->setText(text.plainText());
    QClipboard* cb = QGuiApplication::clipboard();
    if (!cb) {
        // The clipboard takes ownership of the data in setMimeData, so it is deleted here only
        // because it was never handed over.
        delete mime;
        return false;
    }
    cb->setMimeData(mime);
    return true;
}

void ExportCommands::exportDocument(DocEditor* editor, int kind, const QString& documentFileName, QWidget* parent, const AskFile& askFile,
                                    const HtmlPageExport* html)
{
    if (!editor || editor->buffer().textLength() == 0)
        return;
    const QString failed = nrv::texts().message(2) + QLatin1String(" (") + nrv::texts().general(170) + QLatin1Char(')');
    if (kind == Clipboard) {
        if (!exportToClipboard(editor))
            nrv::messages().showInfo(failed, MessageLevel::Error);
        else
            nrv::messages().showInfo(QStringLiteral("A színezett szöveg (RTF) a Vágólapra került."), MessageLevel::Information);
        return;
    }
    // The file kinds need a highlighter on the editor. The clipboard kind has already returned
    // above and works without one.
    if (!editor->look().lexer()) {
        nrv::messages().showInfo(nrv::texts().message(137), MessageLevel::Information);
        return;
    }
    QString startDir = QDir::currentPath();
    const QString shortName = QFileInfo(documentFileName).fileName();
    if (nrv::settings().integer(Setting::ProgramBrowse) == 1 || nrv::settings().integer(Setting::ProgramBrowse) == -1) {
        // A name with neither a dot nor a colon, such as "Untitled", starts in the Projects
        // folder, or in the program's folder when that is missing. Other names start in the
        // document's own folder.
        if (!shortName.contains(QLatin1Char('.')) && !shortName.contains(QLatin1Char(':'))) {
            const QString projects = ProgramFolders::dataPath(QStringLiteral("Projects"));
            startDir = QFileInfo(projects).isDir() ? projects : ProgramFolders::programDir();
        } else {
            startDir = QFileInfo(documentFileName).absolutePath();
        }
    }
    // Qt reads the masks from the last parentheses: the description carries none of its own.
    const QString all = fillPlaces(nrv::texts().general(131), {QString()}) + QLatin1String(" (*)");
    QString filter = all;
    if (kind == Rtf)
        filter = nrv::texts().general(170) + QLatin1String(" (*.rtf);;") + all;
    else if (kind == Html)
        filter = nrv::texts().general(171) + QLatin1String(" (*.html *.htm);;") + all;
    else if (kind == Tex)
        filter = QStringLiteral("TeX (*.tex);;") + all;
    QString path;
    // The loop ends with a path that does not exist yet or that may be overwritten. Yes to the
    // question keeps the existing file and asks for a name again; cancelling the file question
    // leaves the whole command.
    for (;;) {
        path = askFile(QDir(startDir).filePath(proposedName(documentFileName, kind)), filter);
        if (path.isEmpty())
            return;
        // The extension is added before the existence test, so the test sees the name that will
        // really be written.
        path = withExtension(path, kind);
        if (!QFileInfo::exists(path))
            break;
        const QString question = fillPlaces(nrv::texts().message(1), {QStringLiteral("\n\n"), QStringLiteral("\n")});
        if (nrv::messages().ask(question, Question::YesNo, Answer::Yes) != Answer::Yes)
            break; // No: overwrite the file (never a termination's answer)
    }
    QString error;
    if (!exportToFile(editor, kind, path, QFileInfo(path).fileName(), &error, html)) {
        nrv::messages().showInfo(error, MessageLevel::Error);
        return;
    }
    const QString ask = nrv::texts().message(94) + QLatin1String("\n\n") + fillPlaces(nrv::texts().message(150), {path});
    // Yes opens the folder that holds the export, not the exported file.
    if (nrv::messages().ask(ask, Question::YesNo) == Answer::Yes)
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
    Q_UNUSED(parent);
}

PrintChoice& ExportCommands::lastChoice()
{
    // The static object lives as long as the program, and callers get a reference, so
    // printDocument stores the new choice by assigning to the call.
    static PrintChoice choice;
    return choice;
}

void ExportCommands::printDocument(DocEditor* editor, bool now, const QString& caption, QWidget* parent, const QString& filePath)
{
    NRV_CHECK(editor, return );
    if (QPrinterInfo::defaultPrinterName().isEmpty()) {
        // The immediate print goes to the default printer: without one there is nowhere to send it.
        if (now) {
            nrv::messages().showInfo(fillPlaces(nrv::texts().message(187), {QStringLiteral("\n\n")}), MessageLevel::Information,
                                     {.asDialog = true, .refocus = true});
            return;
        }
        // With the panel, a missing default printer is only reported: the user can still choose
        // another one.
        nrv::messages().showInfo(nrv::texts().message(73), MessageLevel::Information);
    }
    const QString name = filePath.isEmpty() ? caption : QFileInfo(filePath).fileName();
    PrintPanel panel(editor, name + QStringLiteral(" - Norvane"), lastChoice(), parent, filePath);
    if (now) {
        // The last settings, on the default printer, without the panel.
        panel.printer().setPrinterName(QPrinterInfo::defaultPrinterName());
        // Passing the panel's own printer as the target makes printChosenRange skip the system
        // print dialog. It reports a failed print itself, so only success is announced here.
        if (panel.printChosenRange(&panel.printer()))
            nrv::messages().showInfo(QStringLiteral("Nyomtatás elküldve: ") + panel.printer().printerName(), MessageLevel::Information);
    } else if (panel.exec() != QDialog::Accepted) {
        // A cancelled panel leaves the remembered choice as it was.
        editor->setFocus();
        return;
    }
    lastChoice() = panel.choice();
    editor->setFocus();
}

void ExportCommands::setWordWrap(bool checked, const QList<DocEditor*>& editors)
{
    for (DocEditor* ed : editors)
        if (ed)
            ed->look().setWordWrap(checked);
}
