// What the skins' window commands and the grid/tree/panel helpers hand over to the main window:
// opening files and pages, the file-manager folder, the active document's text and folder.
#include "app/TfrmMain.h"

#include <QAction>
#include <QFileInfo>
#include <QTabWidget>
#include <Qsci/qsciscintilla.h>

#include "app/helpers/HelperHooks.h"
#include "app/toolbars/FrameWiring.h"
#include "app/legacy/IEditorSupport.h"
#include "core/legacy/IFiles.h"
#include "core/legacy/IPreview.h"

void TfrmMain::connectLookHooks()
{
    if (m_look) {
        m_look->openFile = [this](const QString& file) { OpenPassedFile(file, 1); };
        m_look->showFolder = [](const QString& folder) { nrv::files().ChangeDir(folder); };
        m_look->openAny = [this](const QString& text) { OpenPassedFile(text.trimmed(), 1); };
        m_look->openPage = [](const QString& address) { nrv::preview().OldaltNyit(address, QString()); };
    }
    HelperHooks& h = helperHooks();
    h.mainWindow = [this] { return static_cast<QWidget*>(this); };
    h.documentText = [this](const QString& fileName) -> std::optional<QString> {
        for (int i = 0; i < m_page->count(); ++i) {
            QsciScintilla* e = Html(i);
            if (e && e->property("fileName").toString() == fileName)
                return e->text();
        }
        return std::nullopt;
    };
    h.documentBaseDir = [this] {
        const QString f = ActiveFileName();
        return f.isEmpty() ? QString() : QFileInfo(f).absolutePath() + QLatin1Char('/');
    };
    h.selectedText = [this] {
        QsciScintilla* e = Html(-1);
        return e ? e->selectedText() : QString();
    };
    h.langDefValue = [](const QString& section, const QString& key) {
        return nrv::editorSupport().LangDefValue(section, key);
    };
}
