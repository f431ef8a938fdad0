/*
 * Shows the "Patterns" folder as kinds (extensions) and the files of one kind, with a preview, and
 * hands the picked path back to the caller of choose(). refreshKinds() fills the kinds and calls
 * showKind(), which lists names without their extension and keeps that extension in m_extension;
 * selectedPath() joins the two again, so both must change together. Selecting a row runs
 * selectionChanged(), which fills the preview and m_previewed. The folder can change while the
 * dialog is open, so paths are tested again before they are used.
 */
#include "html/wizards/PatternBrowserPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "core/ProgramFolders.h"
#include "core/panels/InputPanelHost.h"
#include "core/TextTables.h"
#include "core/capabilities/DocumentOpener.h"
#include "core/messages/Messages.h"
#include "documents/text/TextReader.h"
#include "html/tagdialogs/TagCode.h"
#include "html/wizards/PatternFolder.h"
#include "platform/InputAndClipboard.h"

namespace {
constexpr int kPreviewWord = 104;

QString browsedPatternsFolder()
{
    return ProgramFolders::dataPath(QStringLiteral("Patterns"));
}

void reportMissing(const QString& path)
{
    nrv::messages().showInfo(nrv::texts().message(26) + u'\n' + path, MessageLevel::Information, {.asDialog = true});
}
} // namespace

PatternBrowserPanel::PatternBrowserPanel(InputPanelHost& host, DocumentOpener& opener) : InputPanel(host), m_opener(opener)
{
    setObjectName(QStringLiteral("pPatterns"));
    auto* layout = new QVBoxLayout(this);
    auto* kindRow = new QHBoxLayout;
    auto* kindLabel = new QLabel(QStringLiteral("Kódsablon típusok"), this);
    kindLabel->setObjectName(QStringLiteral("lbl_patterns"));
    m_kinds = new QComboBox(this);
    m_kinds->setObjectName(QStringLiteral("lstpatterns"));
    auto* refresh = new QPushButton(QStringLiteral("Frissítés"), this);
    refresh->setObjectName(QStringLiteral("btnptr4"));
    kindRow->addWidget(kindLabel);
    kindRow->addWidget(m_kinds, 1);
    kindRow->addWidget(refresh);
    layout->addLayout(kindRow);

    auto* split = new QSplitter(Qt::Horizontal, this);
    m_files = new QListWidget(split);
    m_files->setObjectName(QStringLiteral("lst_otherpatterns"));
    m_files->setToolTip(QStringLiteral("Egy kattintás(kijelölés): Előnézet ; Dupla kattintás(Enter): Megnyitás ; Delete : Sablon törlése"));
    m_previewArea = new QSplitter(Qt::Vertical, split);
    m_previewArea->setObjectName(QStringLiteral("pviewpattern"));
    m_text = new QPlainTextEdit(m_previewArea);
    m_text->setObjectName(QStringLiteral("memotherpatterns"));
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_page = new QTextBrowser(m_previewArea);
    m_page->setObjectName(QStringLiteral("wbpatterns"));
    // A click on a link in the template would otherwise load the target in place of the preview.
    m_page->setOpenLinks(false);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 2);
    layout->addWidget(split, 1);

    auto* tools = new QHBoxLayout;
    m_previewOn = new QCheckBox(nrv::texts().word(kPreviewWord), this);
    m_previewOn->setObjectName(QStringLiteral("chk_patternspreview"));
    m_previewOn->setChecked(true);
    tools->addWidget(m_previewOn);
    tools->addStretch(1);
    struct Tool
    {
        const char* name;
        const char* caption;
    };
    const Tool toolButtons[] = {{"btnptr1", "Szerkesztés"}, {"btnptr2", "Átnevezés..."}, {"btnptr3", "Törlés"}};
    QPushButton* made[3] = {};
    for (int i = 0; i < 3; ++i) {
        // The captions are UTF-8 bytes, so "Törlés" would come out garbled through QLatin1String;
        // the object names are plain ASCII.
        made[i] = new QPushButton(QString::fromUtf8(toolButtons[i].caption), this);
        made[i]->setObjectName(QLatin1String(toolButtons[i].name));
        // In a dialog push buttons are auto-default unless told otherwise, and Enter could then
        // press one of these, the delete button among them.
        made[i]->setAutoDefault(false);
        tools->addWidget(made[i]);
    }
    layout->addLayout(tools);
    QPushButton* open =
        addActionAndCancel(layout, QStringLiteral("Megnyitás"), QStringLiteral("btn_patternopen"), QStringLiteral("btncancel04"));
    open->setToolTip(QStringLiteral("A kijelölt sablonból új állomány létrehozása és betöltése"));

    // Connected only now that all widgets exist, since the handlers use several of them; the
    // setChecked(true) above therefore ran no handler.
    connect(open, &QPushButton::clicked, this, [this] { pickSelected(); });
    connect(refresh, &QPushButton::clicked, this, [this] { refreshKinds(); });
    // `activated` comes only from the user's choice, not from setCurrentIndex() or from filling
    // the list, so refreshKinds() calls showKind() itself and the files are listed once.
    connect(m_kinds, &QComboBox::activated, this, [this](int index) { showKind(index); });
    connect(m_files, &QListWidget::currentRowChanged, this, [this] { selectionChanged(); });
    connect(m_files, &QListWidget::itemDoubleClicked, this, [this] { pickSelected(); });
    connect(m_previewOn, &QCheckBox::toggled, this, [this](bool on) {
        m_previewArea->setVisible(on);
        // With the preview off, selecting a row loads nothing, so the current one is loaded when
        // the preview comes back.
        if (on)
            selectionChanged();
    });
    connect(made[0], &QPushButton::clicked, this, [this] {
        const QString path = selectedPath();
        if (path.isEmpty())
            return;
        if (!QFileInfo(path).isFile()) {
            reportMissing(path);
            return;
        }
        // m_chosen is still empty here, so choose() returns nothing and its caller starts no new
        // document beside the template opened for editing.
        if (QDialog* d = this->host().dialog())
            d->close();
        m_opener.openFile(path);
    });
    connect(made[1], &QPushButton::clicked, this, [this] { askRename(); });
    connect(made[2], &QPushButton::clicked, this, [this] { deleteSelected(); });
}

void PatternBrowserPanel::prepareToShow()
{
    m_text->clear();
    m_previewed.clear();
    m_chosen.clear();
    refreshKinds();
}

PanelCommand PatternBrowserPanel::enterCommand(Qt::KeyboardModifiers) const
{
    return {QStringLiteral("btn_patternopenClick"), QStringLiteral("btn_patternopen")};
}

bool PatternBrowserPanel::keyPressed(QKeyEvent* event)
{
    // Only while the file list has the focus; elsewhere the key keeps its usual handling.
    if (event->key() == Qt::Key_Delete && m_files->hasFocus()) {
        deleteSelected();
        return true;
    }
    return InputPanel::keyPressed(event);
}

QString PatternBrowserPanel::choose(const QString& caption)
{
    // Cleared first, so a cancelled dialog does not return the path picked in an earlier run.
    m_chosen.clear();
    runOnDialog(caption, QStringLiteral("template"), true);
    return m_chosen;
}

void PatternBrowserPanel::refreshKinds()
{
    m_kinds->clear();
    const QList<patterns::Kind> kinds = patterns::kinds(browsedPatternsFolder());
    for (const patterns::Kind& k : kinds)
        m_kinds->addItem(k.label);
    const int first = patterns::preferredKind(kinds);
    m_kinds->setCurrentIndex(first);
    showKind(first);
}

void PatternBrowserPanel::showKind(int index)
{
    m_files->clear();
    m_page->clear();
    m_text->clear();
    m_extension.clear();
    if (index >= 0) {
        // The combo box stores only labels, so the extension is read back from the brackets at the
        // end: a label ending in "(.ptr)" gives ".ptr".
        m_extension = patterns::extensionOfLabel(m_kinds->itemText(index));
        if (m_extension.isEmpty()) {
            nrv::messages().showBox(nrv::texts().message(2), Notice::Error);
            return;
        }
        m_files->addItems(patterns::filesOfKind(browsedPatternsFolder(), m_extension));
    }
    m_files->setEnabled(m_files->count() > 0);
    if (m_files->count() > 0)
        m_files->setFocus();
}

QString PatternBrowserPanel::selectedPath() const
{
    const QListWidgetItem* item = m_files->currentItem();
    // For the entry "menu" of kind ".ptr" this is the folder plus "/menu.ptr". Nothing is tested
    // on disk here; the callers do that.
    return item ? browsedPatternsFolder() + u'/' + item->text() + m_extension : QString();
}

void PatternBrowserPanel::selectionChanged()
{
    const QString path = selectedPath();
    m_text->setToolTip(path);
    // Emptied before the tests, so each early return below leaves no trace of the entry selected
    // before, and an empty m_previewed tells the caller of choose() to read the file itself.
    m_previewed.clear();
    m_text->clear();
    m_page->clear();
    if (path.isEmpty() || !m_previewOn->isChecked())
        return;
    if (!QFileInfo(path).isFile()) {
        // Folders whose name has an extension are listed too; they get no preview and no message,
        // while an entry that has vanished is reported.
        if (!QFileInfo(path).isDir())
            reportMissing(path);
        return;
    }
    const ReadResult r = TextReader::readFile(path);
    if (!r.error.isEmpty() || r.looksBinary)
        return;
    m_previewed = r.text;
    m_text->setPlainText(r.text);
    m_page->setHtml(r.text);
}

void PatternBrowserPanel::askRename()
{
    const QString path = selectedPath();
    if (path.isEmpty())
        return;
    bool ok = false;
    // The question offers the full name with its extension, so a rename can also move the file to
    // another kind.
    const QString name = askForText(QStringLiteral("Átnevezés"), QStringLiteral("Az új név:"), QFileInfo(path).fileName(), ok, -1, -1);
    if (ok && !name.isEmpty())
        renameSelected(name);
}

bool PatternBrowserPanel::renameSelected(const QString& newName)
{
    const QString path = selectedPath();
    if (path.isEmpty())
        return false;
    const QString target = browsedPatternsFolder() + u'/' + newName;
    // The existence test also refuses the unchanged name, since the file itself is then found.
    if (!patterns::isPlainName(newName) || QFileInfo::exists(target)) {
        nrv::messages().showInfo(tagCode::formatted(nrv::texts().message(15), {QStringLiteral("\n")}), MessageLevel::Plain,
                                 {.asDialog = true});
        return false;
    }
    if (!QFile::rename(path, target)) {
        nrv::messages().showInfo(nrv::texts().message(2), MessageLevel::Information, {.asDialog = true});
        return false;
    }
    // The rename may have added a kind or emptied one: "menu.ptr" becoming "menu.ins" can do both.
    // The list then goes back to the preferred kind, not to the renamed file.
    refreshKinds();
    return true;
}

bool PatternBrowserPanel::deleteSelected(bool ask)
{
    const QString path = selectedPath();
    if (path.isEmpty())
        return false;
    if (!QFileInfo(path).exists()) {
        reportMissing(path);
        return false;
    }
    if (ask && nrv::messages().ask(nrv::texts().message(74), Question::YesNo) != Answer::Yes)
        return false;
    // An existing folder passes the test above but cannot be removed this way, so it ends in this
    // message.
    if (!QFile::remove(path)) {
        nrv::messages().showInfo(nrv::texts().message(2), MessageLevel::Information, {.asDialog = true});
        return false;
    }
    // The preview must be emptied before the row is taken: removing it makes a neighbour current,
    // which loads that one's preview through selectionChanged().
    m_page->clear();
    m_text->clear();
    m_previewed.clear();
    // takeItem() hands the item over to the caller, so it has to be deleted here. The kinds are
    // not listed again, so an emptied kind stays until the next refresh.
    delete m_files->takeItem(m_files->currentRow());
    m_files->setEnabled(m_files->count() > 0);
    return true;
}

bool PatternBrowserPanel::pickSelected()
{
    const QString path = selectedPath();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    // Set before closing, as choose() returns it once the dialog has ended. A folder or a vanished
    // file was turned away above with the dialog left open.
    m_chosen = path;
    if (QDialog* d = this->host().dialog())
        d->close();
    return true;
}
