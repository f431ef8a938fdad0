// The small commands around the shared context menu: date, colours, GUID and checksums, the
// jump to the last edit, the template editor, Tidy, the current file in the file manager,
// the about box and the support e-mail.
#include "app/ContextMenuWiring.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>
#include <QUuid>

#include "app/MainWindow.h"
#include "app/EditorEventWiring.h"
#include "app/StartupSequence.h"
#include "app/HelpPages.h"
#include "core/ProcessFlags.h"
#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "core/widgets/ColourChoice.h"
#include "core/settings/CodeTemplates.h"
#include "documents/DocumentWorkspace.h"
#include "documents/load/RemoteReference.h"
#include "documents/load/TabOpener.h"
#include "documents/save/RemoteCopies.h"
#include "documents/view/DocumentTabs.h"
#include "editor/control/DocEditor.h"
#include "editor/templates/TemplateEditorDialog.h"
#include "editor/templates/TemplateVariants.h"
#include "utils/ColorForms.h"
#include "utils/ColorTexts.h"
#include "utils/TextPlaces.h"

namespace {

QColor toQColor(int value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}
int fromQColor(const QColor& c)
{
    return c.red() + 256 * c.green() + 65536 * c.blue();
}

DocEditor* editableEditor(MainWindow& w)
{
    DocEditor* e = w.editorAt(-1);
    return e && !e->isReadOnly() ? e : nullptr;
}

QString crlf()
{
    return QStringLiteral("\r\n");
}

} // namespace

QString& ContextMenuWiring::tidyProgram()
{
    static QString program = QStringLiteral("/usr/bin/tidy");
    return program;
}

void ContextMenuWiring::connectCommands()
{
    auto on = [this](const char* name, auto fn) {
        if (QAction* a = m_window.action(QString::fromLatin1(name)))
            connect(a, &QAction::triggered, this, fn);
    };
    on("mi_usedactions", [this] { showUsedActions(false); });
    on("mi_lastevent", [this] { showUsedActions(true); });
    on("mi_datetime", [this] { show(7, {}, !m_window.editorAt(-1)); });
    on("mi_pastespecial", [this] {
        if (QAction* a = m_window.action(QStringLiteral("mi_pastespecial")); a && m_window.editorAt(-1)) {
            const bool atMouse = a->data().toInt() == 1;
            a->setData(0);
            show(25, {}, atMouse);
        }
    });
    on("mi_lstedt", [this] { jumpToLastEdit(); });
    on("mi_insertguid", [this] {
        if (DocEditor* e = editableEditor(m_window)) {
            e->setSelText(QUuid::createUuid().toString(QUuid::WithBraces).toUpper());
            e->setFocus();
        }
    });
    // Checksums of the selection. MD5 is no password hash: it is offered as a checksum only.
    auto digest = [this](QCryptographicHash::Algorithm algorithm) {
        DocEditor* e = editableEditor(m_window);
        if (!e)
            return;
        if (!e->selAvail()) {
            nrv::messages().showInfo(nrv::texts().message(2) + crlf() + QStringLiteral("Jelöld ki a szöveget!"), MessageLevel::Information);
            return;
        }
        e->setSelText(QString::fromLatin1(QCryptographicHash::hash(e->selText().toUtf8(), algorithm).toHex()));
    };
    on("mi_decrypt", [digest] { digest(QCryptographicHash::Md5); });
    on("mi_insertsha256", [digest] { digest(QCryptographicHash::Sha256); });
    on("mi_color", [this] { colourDialog(); });
    on("mi_colorpick", [this] {
        DocEditor* e = editableEditor(m_window);
        const QString selected = e ? e->selText().trimmed() : QString();
        const QString picked = pickColour(selected);
        if (e && !picked.isEmpty() && picked != selected)
            e->setSelText(selected.isEmpty() || selected.startsWith(QLatin1Char('#')) ? QLatin1Char('#') + picked : picked);
    });
    on("mi_cdechange", [this] { editTemplates(false); });
    on("mi_cdechange2", [this] { editTemplates(true); });
    on("mi_tidycontrol", [this] { runTidy(); });
    on("miview1", [this] { showCurrentFile(QApplication::keyboardModifiers()); });
    on("mibackupinfo", [this] { m_window.help().openLocalHelp(QStringLiteral("backup")); });
    on("mi_support", [this] {
        // Developer mode is switched only by its marker file or the command line, never by a word.
        const QString body = UniversalMenuModel::cleanCaption(m_window.action(QStringLiteral("mi_support"))->text());
        QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:support@norvane.invalid?subject=")
                                       + QString::fromUtf8(QUrl::toPercentEncoding(m_window.windowTitle())) + QStringLiteral("&body=")
                                       + QString::fromUtf8(QUrl::toPercentEncoding(body))));
    });
    on("mi_showabout", [this] {
        m_window.startup().setDebugMode(QFile::exists(ProgramFolders::programPath(QStringLiteral("teszt.modi"))), false);
        m_window.startup().setTranslateMode(QFile::exists(ProgramFolders::programPath(QStringLiteral("translate.modi"))));
        QMessageBox::about(&m_window, UniversalMenuModel::cleanCaption(m_window.action(QStringLiteral("mi_showabout"))->text()),
                           m_window.windowTitle() + QStringLiteral("\n\nSzöveg- és HTML-szerkesztő.\nQt ")
                               + QString::fromLatin1(qVersion()));
        if (DocEditor* e = m_window.editorAt(-1))
            e->setFocus();
    });
    // The editor's menu shows the current file in the file manager.
    if (QMenu* operations = m_window.findChild<QMenu*>(QStringLiteral("mioperations")))
        if (QAction* view = m_window.action(QStringLiteral("miview1")))
            operations->insertAction(operations->actions().value(2), view);
}

QString ContextMenuWiring::colourDialog(const QString& colourText)
{
    DocEditor* e = m_window.editorAt(-1);
    if (!e)
        return {};
    const bool given = !colourText.isEmpty();
    const QString source = given ? colourText : e->selText().trimmed();
    if (given)
        e->setSelStart(e->selStart()); // the selection collapses to its start
    const ColorSource parsed = parseColorSource(source);
    QColorDialog dialog(toQColor(std::max(0, parsed.color)), &m_window);
    dialog.setObjectName(QStringLiteral("cDialog"));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    e->setFocus();
    const QString result = colorResultText(source, fromQColor(dialog.selectedColor()), given);
    if (!given && !result.isEmpty() && !e->isReadOnly())
        e->setSelText(result);
    return result;
}

QString ContextMenuWiring::pickColour(const QString& colourText)
{
    return colourChoice::pick(&m_window, colourText);
}

void ContextMenuWiring::jumpToLastEdit()
{
    EditorEventWiring::LastEditPlace& last = m_window.editorEventWiring().lastEdit();
    DocumentWorkspace* docs = m_window.documents();
    if (last.column == -1 || !docs || docs->tabs().count() == 0) {
        nrv::messages().showInfo(nrv::texts().message(2), MessageLevel::Information);
        return;
    }
    auto restore = [&last](DocEditor* e) {
        e->setCaretXY({last.column, last.line});
        e->setFirstVisibleLine(std::max(0, last.topLine - 1));
        e->setFocus();
    };
    if (DocEditor* e = m_window.editorAt(-1); e && m_window.activeFileName() == last.fileName) {
        restore(e);
        return;
    }
    const int tab = last.fileName.isEmpty()
        ? -1
        : docs->tabs().tabOfFile(QFileInfo(last.fileName).canonicalFilePath().isEmpty() ? last.fileName
                                                                                        : QFileInfo(last.fileName).canonicalFilePath());
    DocEditor* e = tab >= 0 ? docs->tabs().editor(tab) : nullptr;
    if (!e) {
        nrv::messages().showInfo(nrv::texts().message(2) + crlf() + crlf() + nrv::texts().message(102) + crlf() + last.fileName,
                                 MessageLevel::Information, {.blink = true});
        if (QAction* a = m_window.action(QStringLiteral("mi_lstedt")))
            a->setEnabled(false);
        return;
    }
    docs->tabs().activateTab(tab);
    restore(e);
}

void ContextMenuWiring::showCurrentFile(Qt::KeyboardModifiers modifiers)
{
    DocEditor* e = m_window.editorAt(-1);
    const QString file = m_window.activeFileName();
    if (!e)
        return;
    // A working copy of a remote file is shown in its site's folder; Ctrl shows the local copy.
    if (RemoteCopies::isWorkingCopy(file) && !(modifiers & Qt::ControlModifier)) {
        RemoteReference::open(file);
        return;
    }
    QString path = file;
    if (e->selAvail()) {
        QString selected = e->selText().trimmed();
        if (selected.startsWith(QLatin1Char('\\')) || selected.startsWith(QLatin1Char('/')))
            if (!file.isEmpty() && !QFileInfo::exists(selected))
                selected = QFileInfo(file).absolutePath() + QLatin1Char('/') + selected.mid(1);
        if (QFileInfo::exists(selected))
            path = selected;
    }
    showPath(path, 0);
}

void ContextMenuWiring::editTemplates(bool files)
{
    CodeTemplates& templates = nrv::codeTemplates();
    const int number = m_lastTemplate;
    if (!files && (number <= 0 || templates.templateBody(number).isEmpty())) {
        nrv::messages().showInfo(fillPlaces(nrv::texts().message(36), {crlf(), QStringLiteral("[SHIFT]")}), MessageLevel::Information);
        return;
    }
    TemplateEditorDialog dialog(&m_window);
    dialog.setNewFromTemplateAvailable(m_window.action(QStringLiteral("mi_otherpatterns")) != nullptr);
    if (DocEditor* e = m_window.editorAt(-1)) {
        dialog.editor()->setFont(e->font());
        dialog.editor()->setLexer(nullptr);
    }
    const QString patterns = ProgramFolders::dataPath(QStringLiteral("Patterns"));
    const QString current = QFileInfo(nrv::settings().text(Setting::ProgramActualSourcePatternFile)).completeBaseName();
    if (files) {
        QStringList names;
        for (const QFileInfo& f : QDir(patterns).entryInfoList({QStringLiteral("*.src")}, QDir::Files, QDir::Name))
            names << f.completeBaseName();
        dialog.showFiles(names, current);
        dialog.setWindowTitle(UniversalMenuModel::cleanCaption(m_window.action(QStringLiteral("mi_cdechange2"))->text()));
    } else {
        const TemplateVariants variants = templateVariants(templates.templates, number);
        dialog.showTemplate(number, variants.descriptions, variants.numbers, variants.selected,
                            [&templates](int n) { return templates.templateBody(n); });
        dialog.setWindowTitle(variants.description);
    }
    m_window.help().setHelpKey(QStringLiteral("tip-srcmodify"));
    dialog.exec();
    switch (dialog.choice()) {
    case TemplateEditorDialog::Choice::ShowFiles:
        editTemplates(true);
        return;
    case TemplateEditorDialog::Choice::SaveTemplate:
        if (dialog.templateNumber() >= 0) {
            templates.templates = replaceTemplateBody(templates.templates, dialog.templateNumber(), dialog.text());
            templates.markEdited();
        }
        break;
    case TemplateEditorDialog::Choice::UseFile: {
        if (dialog.selectedFile().isEmpty())
            break;
        const QString file = patterns + QLatin1Char('/') + dialog.selectedFile() + QStringLiteral(".src");
        const QString error = templates.loadOrSave(1, nrv::settings());
        if (!error.isEmpty())
            nrv::messages().showInfo(nrv::texts().message(2) + error, MessageLevel::Warning);
        if (nrv::settings().text(Setting::ProgramActualSourcePatternFile) == file)
            break;
        nrv::settings().setText(Setting::ProgramActualSourcePatternFile, file);
        templates.loadOrSave(0, nrv::settings());
        break;
    }
    case TemplateEditorDialog::Choice::OpenFile:
        if (!dialog.selectedFile().isEmpty())
            m_window.documents()->opener().show(patterns + QLatin1Char('/') + dialog.selectedFile() + QStringLiteral(".src"));
        break;
    case TemplateEditorDialog::Choice::NewFromTemplate:
        if (QAction* other = m_window.action(QStringLiteral("mi_otherpatterns")))
            other->trigger();
        break;
    case TemplateEditorDialog::Choice::None:
        break;
    }
    if (DocEditor* e = m_window.editorAt(-1))
        e->setFocus();
}

void ContextMenuWiring::runTidy(const QString& configuration)
{
    const QString caption = UniversalMenuModel::cleanCaption(m_window.action(QStringLiteral("mi_tidycontrol"))->text());
    if (!QFileInfo(tidyProgram()).isExecutable()) {
        nrv::messages().showInfo(caption + QStringLiteral(": ") + nrv::texts().message(26) + crlf() + tidyProgram() + crlf()
                                     + QStringLiteral("(Debian: apt-get install tidy)"),
                                 MessageLevel::Warning, {.asDialog = true});
        return;
    }
    DocEditor* e = m_window.editorAt(-1);
    if (!e)
        return;
    QString config = configuration.isEmpty() ? nrv::settings().text(Setting::TidyActual) : configuration;
    const QString configFile = ProgramFolders::dataPath(QStringLiteral("Modules/Tidy/") + config + QStringLiteral(".cfg"));
    QStringList arguments = {QStringLiteral("-q"), QStringLiteral("-e"), QStringLiteral("-utf8")};
    if (!config.isEmpty() && QFileInfo::exists(configFile))
        arguments << QStringLiteral("-config") << configFile;
    QProcess tidy;
    tidy.start(tidyProgram(), arguments);
    if (!tidy.waitForStarted(5000)) {
        nrv::messages().showOperationFailed(caption, tidy.errorString(), MessageLevel::Error);
        return;
    }
    tidy.write(e->text().toUtf8());
    tidy.closeWriteChannel();
    tidy.waitForFinished(30000);
    const QString report = QString::fromUtf8(tidy.readAllStandardError()).trimmed();
    const QString title = config.isEmpty() ? caption : caption + QStringLiteral(" [") + config + QLatin1Char(']');
    nrv::messages().showReport(report.isEmpty() ? QStringLiteral("Nincs hiba.") : report,
                               m_window.activeFileName().isEmpty() ? title : m_window.activeFileName(),
                               tidy.exitCode() >= 2       ? MessageLevel::Error
                                   : tidy.exitCode() == 1 ? MessageLevel::Warning
                                                          : MessageLevel::Information);
}

void ContextMenuWiring::runTidyItem(const UniversalMenuItem& item, Qt::KeyboardModifiers modifiers)
{
    if (!QFileInfo(tidyProgram()).isExecutable()) {
        runTidy(); // says that the program is missing
        return;
    }
    const QString folder = ProgramFolders::dataPath(QStringLiteral("Modules/Tidy/"));
    const bool ctrl = modifiers & Qt::ControlModifier;
    if (!item.hint.isEmpty()) {
        if (ctrl) {
            if (QFileInfo::exists(folder + item.hint + QStringLiteral(".cfg")))
                m_window.documents()->opener().show(folder + item.hint + QStringLiteral(".cfg"));
            return;
        }
        nrv::settings().setText(Setting::TidyActual, item.hint);
        runTidy(item.hint);
        nrv::messages().showTip(32);
        return;
    }
    if (item.caption == UniversalMenuModel::tidyEditCaption()) {
        const QString file = folder + nrv::settings().text(Setting::TidyActual) + QStringLiteral(".cfg");
        if (QFileInfo::exists(file))
            m_window.documents()->opener().show(file);
        else
            nrv::messages().showInfo(nrv::texts().message(26) + crlf() + file, MessageLevel::Information);
        return;
    }
    nrv::messages().showComingLater(item.caption);
}
