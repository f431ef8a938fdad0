#include "documents/save/ClosingLogic.h"

#include "documents/save/IDocumentHost.h"
#include "documents/save/IDocumentState.h"
#include "documents/save/RemoteCopies.h"
#include "documents/save/SaveCommands.h"
#include "core/ProcessFlags.h"
#include "utils/FileDates.h"
#include "core/Services.h"
#include "core/TextTables.h"

#include <QFileInfo>

#include <malloc.h>

bool ClosingLogic::OnlySaveFile(bool all, int tab)
{
    if (m_host.tabCount() == 0)
        return true;
    int first = all ? 0 : (tab < 0 ? m_host.activeTab() : tab);
    int last = all ? m_host.tabCount() - 1 : first;
    if (first >= m_host.tabCount())
        return true;
    bool result = true;
    for (int i = first; i <= last && result; ++i) {
        IDocumentState* doc = m_host.document(i);
        if (!doc)
            continue;
        const QString shortName = QFileInfo(doc->fileName()).fileName();
        nrv::messages().showPanelText(3, FillPlaces(LangEgy(74), {shortName}));
        if (doc->isModified()) {
            m_host.activateTab(i);
            // A saved document by its full name; a new one by its name (or caption) without the
            // modified mark.
            QString name = doc->tag() != 0 ? doc->fileName() : (shortName.isEmpty() ? doc->caption() : shortName);
            if (doc->tag() == 0 && name.endsWith(QLatin1Char('*'))) {
                name.chop(1);
                name = name.trimmed();
            }
            const QString nl = QStringLiteral("\n");
            const int answer = nrv::messages().ShowM(FillPlaces(LangMes(38), {nl, name, nl + nl}), QStringLiteral("confirm2"));
            if (answer == 6) {
                SaveCommands save(m_host);
                // The document must really be written (and still be this tab's) to close.
                result = save.mi_saveExecute() && !doc->isModified();
            } else if (answer != 7) {
                result = false;
            }
        }
        nrv::messages().showPanelText(3, QString());
    }
    m_host.focusDocument();
    return result;
}

bool ClosingLogic::AblakBezar(int tab, bool askToSave, bool noQuestion, bool backupCleanUp)
{
    if (m_host.tabCount() == 0)
        return false;
    const int index = tab < 0 ? m_host.activeTab() : tab;
    IDocumentState* doc = m_host.document(index);
    const QString file = doc ? doc->fileName() : QString();
    const bool saved = doc && doc->tag() == 1;
    if (doc && askToSave && !noQuestion && !OnlySaveFile(false, index))
        return false;
    if (doc) {
        m_host.saveViewState(index);
        m_host.deleteLockFile(file);
    }
    m_host.closeTab(index);
    if (saved)
        m_host.addToReopenList(file);
    if (!file.isEmpty()) {
        m_host.removeFromLoadedFiles(file);
        RemoveLoadedFile(file);
    }
    const QString backups = m_host.backupFolder();
    if (backupCleanUp && !backups.isEmpty() && file.startsWith(backups)) {
        const QString original = m_host.backedUpFileOf(file);
        if (!original.isEmpty() && LoadedFiles().contains(original) && !QFileInfo::exists(original)
            && nrv::messages().ShowM(FillPlaces(LangMes(22), {original}), QStringLiteral("confirm")) == 1) {
            m_host.removeFromLoadedFiles(original);
            RemoveLoadedFile(original);
        }
    }
    if (!file.isEmpty() && RemoteCopies::isWorkingCopy(file))
        RemoteCopies::deleteAfterClose(file);
    TrimAppMemorySize(true);
    return true;
}

bool ClosingLogic::AblakBezarFile(const QString& fileName, bool askToSave)
{
    const int tab = m_host.tabOfFile(fileName);
    return tab >= 0 && AblakBezar(tab, askToSave);
}

void ClosingLogic::mi_closeall3Execute()
{
    const QStringList files = LoadedFiles();
    for (const QString& f : files) {
        if (nrv::closingFlag)
            return;
        if (!QFileInfo::exists(f))
            AblakBezarFile(f, true);
    }
}

void ClosingLogic::mi_closeallExecute(bool keepActive, bool ask)
{
    if (m_host.tabCount() == 0 || (keepActive && m_host.tabCount() == 1))
        return;
    const int active = m_host.activeTab();
    IDocumentState* kept = keepActive ? m_host.document(active) : nullptr;
    while (m_host.tabCount() > 0) {
        if (kept && m_host.tabCount() == 1)
            break;
        int next = 0;
        if (kept && m_host.document(0) == kept)
            next = 1;
        m_host.activateTab(next);
        const int before = m_host.tabCount();
        AblakBezar(next, ask);
        if (m_host.tabCount() >= before)
            break;
    }
}

bool ClosingLogic::confirmReload(bool modified)
{
    if (!modified)
        return true;
    const QString nl = QStringLiteral("\n");
    return nrv::messages().confirm(FillPlaces(LangMes(178), {nl + nl, nl}), true, 0);
}

QString ClosingLogic::reloadTarget(int tab, bool* original)
{
    if (original)
        *original = false;
    const IDocumentState* doc = m_host.document(tab);
    if (!doc || doc->tag() != 1 || doc->fileName().isEmpty())
        return {};
    QString file = doc->fileName();
    const QString backups = m_host.backupFolder();
    if (!backups.isEmpty() && file.startsWith(backups)) {
        const QString backedUp = m_host.backedUpFileOf(file);
        if (!backedUp.isEmpty()) {
            file = backedUp;
            if (original)
                *original = true;
        }
    }
    if (!QFileInfo::exists(file)) {
        nrv::messages().ShowInfo(LangMes(26) + QLatin1Char('\n') + file, 1);
        return {};
    }
    return file;
}

void ClosingLogic::TrimAppMemorySize(bool afterClose)
{
    if (afterClose && (nrv::settings().OKS(277).trimmed() == QLatin1String("0") || nrv::closingFlag))
        return;
    malloc_trim(0);
}

char ClosingLogic::startModeKind(int startMode)
{
    switch (startMode) {
    case 1: return 'h';
    case 2: return 'p';
    default: return 't';
    }
}

QString ClosingLogic::bookmarksText(const View& view)
{
    bool any = false;
    QString out;
    for (int i = 0; i < 10; ++i) {
        if (view.bookmarkLine[i] >= 0) {
            any = true;
            out += QString::number(view.bookmarkColumn[i]) + QLatin1Char(',') + QString::number(view.bookmarkLine[i]) + QLatin1Char(';');
        } else {
            out += QLatin1String(" ;");
        }
    }
    return any ? out : QString();
}

QMap<int, QString> ClosingLogic::viewColumns(const View& view, bool modified, bool closing)
{
    QMap<int, QString> cols;
    cols[5] = QString::number(view.topLine);
    cols[3] = QString::number(view.caretColumn);
    cols[4] = QString::number(view.caretLine);
    cols[10] = QString::number(view.leftChar);
    if (modified && closing)
        cols[13] = QStringLiteral("0");
    else
        cols[13] = QString::number(view.caretAtSelectionStart ? -view.selectionLength : view.selectionLength);
    cols[8] = bookmarksText(view);
    return cols;
}
