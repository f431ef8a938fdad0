/*
 * Builds the spelling page and turns its clicks into calls on SpellService, which owns the state
 * the page shows. The constructor creates the controls, prepareAtCreation wires them up, and run
 * loads the saved choice, fills both lists and shows the page. After a tick the service decides
 * which dictionary is active, and the check boxes are then redrawn from its flags. Row numbers
 * serve as dictionary indexes in both directions, so the lists must keep the service's order.
 */
#include "editor/spelling/SpellPanel.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "core/panels/ControlTags.h"
#include "core/panels/InputPanelHost.h"
#include "core/panels/PanelForm.h"
#include "core/panels/PanelRegistry.h"
#include "utils/FileRoutines.h"

namespace {

// A path below the data folder is kept relative to it.
QString relativeToData(const QString& path)
{
    const QString data = QDir::cleanPath(ProgramFolders::dataDir());
    const QString clean = QDir::cleanPath(path);
    if (clean == data)
        return QStringLiteral(".");
    // The added "/" makes only whole folder names match. With the data folder "/srv/nrv", the path
    // "/srv/nrv/Modules/Dict" gives mid(9), "Modules/Dict", while "/srv/nrv2/Dict" stays absolute.
    if (clean.startsWith(data + QLatin1Char('/')))
        return clean.mid(data.size() + 1);
    return clean;
}

} // namespace

SpellPanel::SpellPanel(InputPanelHost& host, SpellService& spelling) : InputPanel(host), m_spelling(spelling)
{
    using R = FormRow;
    // The control names given here are the keys for the lookups below and in prepareAtCreation, so
    // a renamed row must be renamed there too.
    buildForm(this,
              {
                  {R::Edit, "edtspell1", "Helyesírás-ellenőrző könyvtár:"},
                  {R::Label, "lbl_spell3", "A program a rendszer Hunspell könyvtárával dolgozik (rendszerkönyvtár)."},
                  {R::Edit, "edtspell2", "Szótárak mappája:"},
                  {R::Buttons, "btnspell2=Tallózás...,btn_spell1=Szótár könyvtár betöltése"},
                  {R::Label, "lbl_spell4", "Helyesírási szótár:"},
                  {R::CheckList, "lstspell1", nullptr},
                  {R::Label, "lbl_spell5", "Elválasztási szótár:"},
                  {R::CheckList, "lstspell2", nullptr},
                  {R::Label, "lbl_spell6",
                   "A rendszer szótárai a /usr/share/hunspell és a /usr/share/hyphen mappából jönnek. További nyelvekhez "
                   "telepítsd a rendszer csomagjait, például: sudo apt install hunspell-de-de hyphen-de (német), "
                   "hunspell-en-gb (brit angol); utána nyomd meg a „Szótár könyvtár betöltése” gombot."},
                  {R::Buttons, "btnok23=Rendben"},
              });
    m_library = controls::control<QLineEdit>(this, "edtspell1");
    m_library->setReadOnly(true);
    // The library is the system's libhunspell, linked in: the path setting 29 keeps names a
    // file this program never loads, so its row is not shown.
    if (auto* form = qobject_cast<QFormLayout*>(m_library->parentWidget()->layout()))
        form->setRowVisible(m_library, false);
    m_folder = controls::control<QLineEdit>(this, "edtspell2");
    m_spellList = controls::control<QListWidget>(this, "lstspell1");
    m_hyphenList = controls::control<QListWidget>(this, "lstspell2");
}

// itemChanged also fires when code changes an item, not just on a click, so refillLists and ticked
// block the list's signals while they write to it.
void SpellPanel::prepareAtCreation()
{
    auto click = [this](const char* name, auto f) {
        connect(controls::control<QAbstractButton>(this, name), &QAbstractButton::clicked, this, f);
    };
    click("btnspell2", [this] { chooseFolder(); });
    click("btn_spell1", [this] { loadFolder(); });
    click("btnok23", [this] { host().dialog()->close(); });
    connect(m_spellList, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) { ticked(item, SpellService::Kind::Spelling); });
    connect(m_hyphenList, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { ticked(item, SpellService::Kind::Hyphenation); });
}

// Blanks alone count as an empty edit and lead to Modules/Dict. Backslashes become "/" before the
// path is made absolute below the data folder.
QString SpellPanel::folder() const
{
    QString text = m_folder->text().trimmed();
    if (text.isEmpty())
        text = QStringLiteral("Modules/Dict");
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::cleanPath(absoluteFromProgramFolder(text, ProgramFolders::dataDir()));
}

void SpellPanel::run(const QString& caption)
{
    QString error;
    // A false result with an empty error means that the saved spelling dictionary is not in the
    // lists, which is passed over without a message.
    if (!m_spelling.loadChosen(folder(), &error) && !error.isEmpty())
        nrv::messages().showInfo(error, MessageLevel::Error);
    if (m_spellList->count() == 0)
        m_spelling.fillLists(folder(), true);
    // Nothing ticked yet: the interface language's dictionary is offered ticked.
    m_spelling.chooseInterfaceLanguage();
    // The refill comes after chooseInterfaceLanguage so that a dictionary activated there already
    // shows its tick when the page opens.
    refillLists();
    runOnDialog(caption, QString(), true);
}

void SpellPanel::loadFolder()
{
    m_spelling.fillLists(folder(), true);
    refillLists();
}

void SpellPanel::refillLists()
{
    for (auto [list, kind] :
         {std::pair{m_spellList, SpellService::Kind::Spelling}, std::pair{m_hyphenList, SpellService::Kind::Hyphenation}}) {
        // Adding the flags and the check state would emit itemChanged, and ticked would then store
        // a choice the user never made.
        const QSignalBlocker block(list);
        list->clear();
        const QStringList lines = m_spelling.lines(kind);
        const QVector<bool> active = m_spelling.activeFlags(kind);
        for (int i = 0; i < lines.size(); ++i) {
            auto* item = new QListWidgetItem(lines.at(i), list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(active.value(i) ? Qt::Checked : Qt::Unchecked);
        }
    }
}

// Ticking one row has to untick the others. If row 0 is active and row 2 gets ticked, applyCheck
// leaves the flags false, false, true, and the loop copies them to the boxes. The blocker keeps
// those writes from calling this method again.
void SpellPanel::ticked(QListWidgetItem* item, SpellService::Kind kind)
{
    QListWidget* list = item->listWidget();
    list->setCurrentItem(item);
    m_spelling.applyCheck(kind, list->row(item), item->checkState() == Qt::Checked);
    const QVector<bool> active = m_spelling.activeFlags(kind);
    const QSignalBlocker block(list);
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(active.value(i) ? Qt::Checked : Qt::Unchecked);
}

void SpellPanel::chooseFolder()
{
    // The dialog opens at the folder now in the edit and returns an empty string when cancelled,
    // which leaves the edit as it was. A new folder changes just the text here; the lists follow
    // when loadFolder runs.
    const QString start = folder();
    const QString chosen = QFileDialog::getExistingDirectory(this, QString(), start);
    if (!chosen.isEmpty())
        m_folder->setText(relativeToData(chosen));
}

// The factory keeps a reference to the service, so the service must outlive every use of the
// registered entry.
void registerSpellPanel(PanelRegistry& registry, SpellService& spelling)
{
    registry.add({QStringLiteral("pSpell"), QSize(529, 440), QString(), PanelPlacement::Origin,
                  [&spelling](InputPanelHost& host) { return new SpellPanel(host, spelling); }});
}
