#include "documents/save/SaveCommands.h"

#include "documents/save/DocumentSaver.h"
#include "documents/save/FilterLookup.h"
#include "documents/save/IDocumentHost.h"
#include "documents/save/IDocumentState.h"
#include "documents/save/OutsideChanges.h"
#include "documents/save/ProgramFiles.h"
#include "documents/save/RemoteCopies.h"
#include "core/ProcessFlags.h"
#include "utils/FileRoutines.h"
#include "utils/LockFiles.h"
#include "core/Services.h"
#include "utils/TextSearch.h"
#include "core/TextTables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {
const QString nl = QStringLiteral("\n");


QString saveAsCaption() { return CleanCaption(QStringLiteral("Mentés más&ként...")); }

// A document that never had a file: no name, or a name without folder.
bool isNewDocument(const IDocumentState& doc)
{
    return doc.fileName().isEmpty() || QDir::isRelativePath(doc.fileName());
}

// The POSIX mode of a file, -1 when it cannot be read. Permission flags of Qt would report
// what the running user may do, which for root is everything.
int modeOf(const QString& file)
{
    struct stat st {};
    return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

bool inFolder(const QString& file, const QString& folder)
{
    if (folder.isEmpty())
        return false;
    const QString f = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    return QDir::cleanPath(file).startsWith(QDir::cleanPath(f) + QLatin1Char('/'));
}
} // namespace

bool SaveCommands::saveDocument(IDocumentState& document)
{
    const QString file = document.fileName();
    if (file.isEmpty()) {
        nrv::messages().showOperationFailed(LangWords(9), QString(), 3);
        return false;
    }
    SaveRequest request;
    request.fileName = file;
    request.text = document.text();
    request.encoding = document.encodingName();
    request.lineEndChoice = document.lineEndChoice();
    request.layout = document.lineEndLayout();
    request.key = document.key();
    const SaveOutcome outcome = DocumentSaver::write(request);
    if (outcome.encodingChanged)
        document.setEncodingName(outcome.encoding);

    if (outcome.ok) {
        if (!nrv::closingFlag) {
            m_host.loadedFileSaved(file);
            m_host.createLockFile(file);
            if (!inFolder(file, m_host.backupFolder()))
                m_host.hideTopMessage(m_host.tabOfFile(file));
            nrv::messages().showInfo(QString(), 0, InfoOptions{});
        }
        document.setStamp(FileStamp::of(file));
        for (ProgramFiles::Kind kind : ProgramFiles::kindsOf(file)) {
            switch (kind) {
            case ProgramFiles::RegularExpressions:
            case ProgramFiles::LinkControl:
            case ProgramFiles::CodePages:
            case ProgramFiles::CustomCompletion:
            case ProgramFiles::Highlighter:
                m_host.refreshProgramFile(kind, file);
                break;
            default:
                break;
            }
        }
        if (RemoteCopies::isWorkingCopy(file) && !RemoteCopies::upload(file))
            nrv::messages().showInfo(QFileInfo(file).fileName() + QLatin1String(": ") + LangWords(4), 2, InfoOptions{});
    }
    m_host.afterWrite(file, outcome.ok);
    return outcome.ok;
}

bool SaveCommands::mi_saveExecute()
{
    if (m_host.notesHaveFocus()) {
        m_host.saveNotes();
        return false;
    }
    IDocumentState* doc = m_host.document(-1);
    if (doc) {
        const QString file = doc->fileName();
        bool ask = OutsideChanges::CheckTheFileModified(m_host, false);
        if (!ask && doc->tag() == 1 && !file.isEmpty())
            ask = !LockFileWarning(LockFileNameFor(file), QFileInfo(file).fileName(), file).isEmpty();
        if (ask) {
            const QString question = FillPlaces(LangMes(66), {nl, nl + nl, nl + nl, nl});
            if (nrv::messages().ShowM(question, QStringLiteral("confirm")) == 1) {
                m_host.compareFileWithDocument(file, m_host.activeTab());
                return false;
            }
        }
    }
    return SaveFileFull(false);
}

bool SaveCommands::SaveFileFull(bool fromSaveAs)
{
    Messages& messages = nrv::messages();
    if (m_host.tabCount() == 0) {
        messages.ShowM(LangMes(161), QStringLiteral("info"));
        return false;
    }
    IDocumentState* doc = m_host.document(-1);
    if (!doc) {
        if (m_host.activeTabIsBrowser())
            m_host.saveBrowserPage();
        return false;
    }
    const int tab = m_host.activeTab();
    const QString file = doc->fileName();
    if (!isNewDocument(*doc) && !fromSaveAs) {
        const bool exists = QFileInfo::exists(file);
        if (doc->tag() != 1 && exists) {
            doc->setTag(1);
            m_host.hideTopMessage(tab);
        } else if (doc->tag() != 0 && !exists) {
            OutsideChanges::DeletedFileAlertShow(m_host, *doc, tab, false);
        }
    }
    if (doc->isReadOnly())
        mi_readonlyExecute();

    const QFileInfo info(file);
    const int mode = isNewDocument(*doc) ? -1 : modeOf(file);
    if (mode >= 0 && !(mode & S_IWUSR)) {
        if (messages.ShowM(FillPlaces(LangMes(43), {nl + nl}), QStringLiteral("confirm")) != 1)
            return false;
        const QByteArray path = QFile::encodeName(file);
        if (::chmod(path.constData(), mode_t(mode | S_IWUSR)) != 0) {
            nrv::messages().showInfo(QString::fromLocal8Bit(strerror(errno)), 3, InfoOptions{});
            return false;
        }
        const bool ok = mi_saveExecute();
        doc->setCaption(info.fileName());
        ::chmod(path.constData(), mode_t(mode));
        return ok;
    }

    if (isNewDocument(*doc))
        return MentMaskent();

    const QString shortName = info.fileName();
    nrv::messages().showInfo(FillPlaces(LangEgy(83), {shortName}) + LangEgy(22), 0, InfoOptions{});
    m_host.setSaving(true);
    if (!saveDocument(*doc)) {
        m_host.setSaving(false);
        return false;
    }
    m_host.addToReopenList(file);
    doc->setCaption(shortName);
    doc->setModified(false);
    doc->setTag(1);
    for (ProgramFiles::Kind kind : ProgramFiles::kindsOf(file)) {
        switch (kind) {
        case ProgramFiles::SpellCustomWords:
        case ProgramFiles::WebHelp:
        case ProgramFiles::History:
        case ProgramFiles::CodeTemplates:
        case ProgramFiles::ClipLibraryList:
        case ProgramFiles::Plugins:
        case ProgramFiles::ClipLibrary:
        case ProgramFiles::LanguageDefinitions:
            m_host.refreshProgramFile(kind, file);
            break;
        default:
            break;
        }
    }
    m_host.focusDocument();
    m_host.setSaving(false);
    return true;
}

bool SaveCommands::MentMaskent(const QString& folder)
{
    Messages& messages = nrv::messages();
    IDocumentState* doc = m_host.document(-1);
    if (!doc) {
        messages.ShowM(LangMes(161), QStringLiteral("info"));
        return false;
    }
    const QString oldName = doc->fileName();
    QString initial;
    const QString last = m_host.lastSavedDocument();
    if (!last.isEmpty() && doc->tag() == 0)
        initial = QFileInfo(last).absolutePath();
    else if (!isNewDocument(*doc))
        initial = QFileInfo(oldName).absolutePath();
    else
        initial = DocumentBaseDir();
    if (!folder.isEmpty())
        initial = folder;

    const QString filter = m_host.saveFilter();
    int filterIndex = 0;
    const QString oldExt = QFileInfo(oldName).suffix();
    if (!oldExt.isEmpty())
        filterIndex = FilterLookup(filter, 0, oldExt).toInt();
    QString name = QFileInfo(oldName).fileName();
    if (!doc->suggestedSaveName().isEmpty())
        name = doc->suggestedSaveName();

    const QString chosen = m_host.askSaveFileName(initial, name, filter, filterIndex);
    if (chosen.isEmpty())
        return false;

    // The name as given, its extension from the filter entry when it has none.
    const QFileInfo given(QDir(initial).absoluteFilePath(chosen));
    QString base = given.fileName();
    const qsizetype dot = base.lastIndexOf(QLatin1Char('.'));
    QString ext = dot >= 0 ? base.mid(dot) : QString();
    if (ext.isEmpty()) {
        ext = FilterLookup(filter, filterIndex, QString());
    } else {
        base.truncate(dot);
    }
    const QString newName = QDir::cleanPath(given.absolutePath() + QLatin1Char('/') + base + ext);

    if (QFileInfo::exists(newName)) {
        const int other = m_host.tabOfFile(newName);
        if (other < 0) {
            if (messages.ShowM(FillPlaces(LangMes(1), {nl + nl, nl}), QStringLiteral("confirm")) == 1)
                return false;
        } else {
            const int previous = m_host.activeTab();
            m_host.activateTab(other);
            const int answer = messages.ShowM(FillPlaces(LangMes(30), {nl, nl + nl}), QStringLiteral("confirm"));
            m_host.activateTab(previous);
            return answer == 1 ? SaveFileFull(false) : false;
        }
    }

    const int oldTag = doc->tag();
    const QString oldCaption = doc->caption();
    doc->setCaption(QFileInfo(newName).fileName());
    doc->setTag(1);
    doc->setFileName(newName);
    m_host.documentRenamed(*doc, oldName);
    m_host.activateTab(m_host.activeTab(), false);

    const bool ok = SaveFileFull(true);
    QString line = saveAsCaption();
    if (!ok)
        line += QLatin1String(" [") + LangWords(4) + QLatin1Char(']');
    nrv::messages().showReport(line + QLatin1String(" : ") + oldName + QLatin1String(" > ") + newName, newName, false, true, 0);
    if (!ok) {
        doc->setFileName(oldName);
        doc->setTag(oldTag);
        doc->setCaption(oldCaption);
        nrv::messages().showInfo(oldName, 0, InfoOptions{});
        return false;
    }
    const int tab = m_host.activeTab();
    if (inFolder(newName, m_host.backupFolder()))
        m_host.showTopMessage(tab, FillPlaces(LangEgy(178), {m_host.backedUpFileOf(newName)}), 1, 1);
    else
        m_host.hideTopMessage(tab);
    if (!oldName.isEmpty() && oldName != newName) {
        m_host.deleteLockFile(oldName);
        m_host.removeFromLoadedFiles(oldName);
    }
    return true;
}

void SaveCommands::mi_readonlyExecute()
{
    IDocumentState* doc = m_host.document(-1);
    if (!doc) {
        nrv::messages().ShowM(LangMes(161), QStringLiteral("info"));
        return;
    }
    doc->setReadOnly(!doc->isReadOnly());
    if (!doc->isReadOnly())
        doc->setCaption(doc->caption().remove(QLatin1Char('|')).trimmed());
}
