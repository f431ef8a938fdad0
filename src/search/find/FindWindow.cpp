/*
 * Runs one modal dialog that shows one of three panels at a time: find and replace, go to, or
 * tips. An opening goes through showPanel(), which closes a visible window first, then
 * beforeShow(), which loads the editor's state into the controls, and then exec(). The find and
 * replace operations read the controls into a FindRequest, pass it to the engine and report the
 * outcome as message boxes. Closing ends in afterClose(), which saves the settings, resets the
 * help topic, gives the editor the focus and last emits a pending hand-over to find in files. The
 * histories live in the combo boxes themselves.
 */
#include "search/find/FindWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/ProcessFlags.h"
#include "core/Services.h"
#include "core/TextFormat.h"
#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/capabilities/DocumentOpener.h"
#include "core/capabilities/Help.h"
#include "core/operations/UserOperationRun.h"
#include "core/routines/FailureMessages.h"
#include "core/widgets/DockPanels.h"
#include "editor/commands/EditCommands.h"
#include "editor/commands/EditorCodeSources.h"
#include "editor/lang/LangDefinitions.h"
#include "platform/InputAndClipboard.h"
#include "search/find/PatternMenuModel.h"
#include "documents/spaces/WorkspaceStore.h"
#include "editor/control/DocEditor.h"
#include "utils/AtomicFile.h"
#include "utils/IniFile.h"
#include "utils/TextSearch.h"
#include "utils/TextPlaces.h"
#include "editor/control/TextBuffer.h"
#include "core/widgets/NamedWidget.h"

namespace {
// The position of an entry is its SearchType value, the combo index that is cast to and from that
// type, and the number of its page in m_typePages. Moving an entry without the other two makes a
// choice show or run the wrong search.
const char* const kTypeItems[] = {
    "1. Általános keresés/csere", "2. Speciális csere",          "3. Karakter tartomány keresés",
    "4. Betöltöttekben keresés",  "5. Keresés állományokban...", "6. Összetevőkben (pl. Kijelző)",
};
// The translucency of the find and go-to panels (alpha 220 of 255).
constexpr double kOpacity = 220.0 / 255.0;
// Longest replacement, in UTF-16 units, that the question shows whole: one of 51 units appears as
// its first 50 and "...".
constexpr int kPromptCut = 50;

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Makes a window title from a command's caption: "&Tippek..." gives "Tippek". Every ampersand
// goes, a doubled one included.
QString withoutAccelerators(QString caption)
{
    caption.remove(QLatin1Char('&'));
    caption.remove(QStringLiteral("..."));
    return caption.trimmed();
}

// The box is editable, so lineEdit() is not null; the builders rely on that when they install the
// event filter.
QComboBox* historyBox(const char* name, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert); // the handlers keep the histories
    box->setMinimumContentsLength(28);
    // The width follows the 28 characters set above and not the longest entry, so a long text in
    // the history cannot widen the window, which takes the size of its panel.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return box;
}

using controls::named;

QString shortcutHint(const QString& hint, const QKeySequence& key)
{
    return hint + QStringLiteral(" [") + key.toString(QKeySequence::NativeText) + QLatin1Char(']');
}
} // namespace

// The question before each replacement of a confirmed replace-all, placed at the occurrence.
class FindWindow::QuestionBox : public ReplacePrompt
{
public:
    explicit QuestionBox(QWidget* owner) : m_owner(owner) {}
    // Blocks in a nested event loop until the user answers, once for each match that is put to the
    // question. Only the shown text is cut; the replacement that goes into the document is not
    // touched.
    ReplaceAction ask(const QString& replacement, DocEditor* editor) override
    {
        QString shown = replacement;
        if (shown.size() > kPromptCut)
            shown = shown.left(kPromptCut) + QStringLiteral("...");
        QMessageBox box(QMessageBox::Question, m_owner->windowTitle(), fillPlaces(nrv::texts().general(138), {quoted(shown)}),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::YesToAll, m_owner);
        box.button(QMessageBox::Yes)->setText(nrv::texts().word(0));
        box.button(QMessageBox::No)->setText(nrv::texts().word(1));
        box.button(QMessageBox::Cancel)->setText(nrv::texts().word(2));
        box.button(QMessageBox::YesToAll)->setText(QStringLiteral("Mind"));
        if (editor) {
            editor->ensureCursorPosVisible();
            // The box goes under the end of the match, one line height and 4 pixels lower, so the
            // text in question stays readable. The scrolling comes first because the point is
            // mapped from the viewport as it stands.
            const QPoint at = editor->viewport()->mapToGlobal(editor->pointAtCoord(editor->blockEnd()));
            box.move(at + QPoint(0, editor->fontMetrics().height() + 4));
        }
        switch (box.exec()) {
        case QMessageBox::Yes:
            return ReplaceAction::Replace;
        case QMessageBox::No:
            return ReplaceAction::Skip;
        case QMessageBox::YesToAll:
            return ReplaceAction::ReplaceAll;
        // Escape and the title bar's close button count as the Cancel button, so they end the
        // whole run and do not merely skip one match.
        default:
            return ReplaceAction::Cancel;
        }
    }

private:
    // Not owned: the window holds this object in m_ownPrompt and so outlives it.
    QWidget* m_owner;
};

// QuestionBox only stores the pointer it gets, so it can be made from `this` before the body runs.
// In the body the panels come first, since buildActions() puts hints on their buttons and the
// settings and histories are loaded into their controls.
FindWindow::FindWindow(LangDefinitions& defs, ActiveDocument& document, Help& help, DocumentOpener& opener, QWidget* mainWindow)
    : QDialog(mainWindow),
      m_defs(defs),
      m_document(document),
      m_help(help),
      m_opener(opener),
      m_mainWindow(mainWindow),
      m_ownPrompt(std::make_unique<QuestionBox>(this)),
      m_tips(TipsText::builtin())
{
    setObjectName(QStringLiteral("frmkeres"));
    setModal(true);
    // replaceAll() asks through this pointer and not through the owning member.
    m_prompt = m_ownPrompt.get();
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize); // the window takes the size of its panel
    buildFindPanel();
    buildGoToPanel();
    buildTipsPanel();
    layout->addWidget(m_findPanel);
    layout->addWidget(m_goToPanel);
    layout->addWidget(m_tipsPanel);
    buildActions();

    // Settings of the panel's boxes (section "Program").
    Settings& s = nrv::settings();
    // When valueAt() yields nothing for a setting, its default text decides: empty and "0" mean
    // off, anything else, such as "1", means on.
    auto flag = [&s](Setting setting) {
        const QString def = s.defaultText(setting);
        return s.valueAt(int(setting)) ? s.flag(setting) : !def.isEmpty() && def != QLatin1String("0");
    };
    m_matchCase->setChecked(flag(Setting::ProgramCase));
    m_caseFromLanguage->setChecked(flag(Setting::ProgramCaseAuto));
    m_wholeWord->setChecked(flag(Setting::ProgramWhole));
    m_confirm->setChecked(flag(Setting::ProgramConfim));
    m_resultToDisplay->setChecked(flag(Setting::ProgramSaveResult));
    m_closeAfterReplaceAll->setChecked(flag(Setting::ProgramAutoCloseReplaceAll));
    m_closeAfterNext->setChecked(flag(Setting::ProgramAutoCloseNext));
    (flag(Setting::ProgramDown) ? m_down : m_up)->setChecked(true);
    // The scope is not among the settings that afterClose() stores, so a newly built window starts
    // from the caret.
    m_fromCaret->setChecked(true);

    // The histories of the last workspace.
    IniFile workspace;
    // If the workspace file cannot be loaded, the boxes stay as the builders left them.
    if (workspace.load(WorkspaceStore::fileOf(WorkspaceStore::currentName())))
        restoreHistories(workspace, false);
    fillPatternMenu();
    chooseSearchType(0);
    m_findPanel->hide();
    m_goToPanel->hide();
    m_tipsPanel->hide();
}

// Defined here because deleting the prompt needs QuestionBox as a complete type, which it is only
// in this file.
FindWindow::~FindWindow() = default;

// ---- building ---------------------------------------------------------------------------

void FindWindow::buildFindPanel()
{
    m_findPanel = named(new QWidget(this), "pCserel");
    auto* grid = new QGridLayout(m_findPanel);

    m_searchLabel = named(new QLabel(nrv::texts().word(159), m_findPanel), "lbl_search");
    m_search = historyBox("edtsearch", m_findPanel);
    m_search->setToolTip(nrv::texts().general(62));
    m_searchLabel->setBuddy(m_search);
    m_patternButton = named(new QToolButton(m_findPanel), "btnregular1");
    m_patternButton->setText(QStringLiteral("(.*)"));
    m_patternButton->setToolTip(QStringLiteral("Mentett kifejezések [Ctrl+R]"));
    auto* replaceLabel = new QLabel(QStringLiteral("Csere erre:"), m_findPanel);
    m_replace = historyBox("edtreplace", m_findPanel);
    m_replace->setToolTip(nrv::texts().general(62));
    replaceLabel->setBuddy(m_replace);
    auto* typeLabel = new QLabel(QStringLiteral("Keresés típusa:"), m_findPanel);
    m_type = named(new QComboBox(m_findPanel), "lstsearchtype");
    for (const char* item : kTypeItems)
        m_type->addItem(QString::fromUtf8(item));
    grid->addWidget(m_searchLabel, 0, 0);
    grid->addWidget(m_search, 0, 1);
    grid->addWidget(m_patternButton, 0, 2);
    grid->addWidget(replaceLabel, 1, 0);
    grid->addWidget(m_replace, 1, 1);
    grid->addWidget(typeLabel, 2, 0);
    grid->addWidget(m_type, 2, 1);

    // One page per search type.
    m_typePages = named(new QStackedWidget(m_findPanel), "pgcsere");
    {
        auto* page = new QWidget; // general: the regular expression box and its help
        auto* row = new QHBoxLayout(page);
        row->setContentsMargins(0, 0, 0, 0);
        m_regex = named(new QCheckBox(page), "chk_find7");
        m_regex->setToolTip(QStringLiteral("Reguláris kifejezés"));
        m_regex->setText(QStringLiteral("Reguláris kifejezés [Ctrl+R]"));
        auto* help = named(new QToolButton(page), "btninfo1");
        help->setText(QStringLiteral("?"));
        help->setToolTip(QStringLiteral("regular"));
        connect(help, &QToolButton::clicked, this, [this] { openHelp(QStringLiteral("regular")); });
        row->addWidget(m_regex);
        row->addWidget(help);
        row->addStretch();
        m_typePages->addWidget(page);
    }
    {
        auto* page = new QWidget; // special: control codes and the number template
        auto* g = new QGridLayout(page);
        g->setContentsMargins(0, 0, 0, 0);
        m_controlCodes = named(new QCheckBox(QStringLiteral("Vezérlőkarakterek használata (<#13>,<#9>)"), page), "chk_replace1");
        auto* codes = named(new QToolButton(page), "btninfo3");
        codes->setText(QStringLiteral("?"));
        codes->setToolTip(QStringLiteral("search_asciicodes"));
        connect(codes, &QToolButton::clicked, this, [this] { openHelp(QStringLiteral("search_asciicodes")); });
        m_numberTemplateOn = named(new QCheckBox(QStringLiteral("Szám esetén csere erre ($NUM$ - felismert szám)"), page), "chk_find8");
        m_numberTemplate = historyBox("lstfind8", page);
        m_numberTemplate->setEditText(QStringLiteral("$NUM$"));
        auto* numbers = named(new QToolButton(page), "btninfo2");
        numbers->setText(QStringLiteral("?"));
        numbers->setToolTip(QStringLiteral("numreplace"));
        connect(numbers, &QToolButton::clicked, this, [this] { openHelp(QStringLiteral("numreplace")); });
        // Connected after the initial "$NUM$" is set above; otherwise building the page would
        // already tick the template box. From here on each edit of the template switches it on.
        connect(m_numberTemplate, &QComboBox::editTextChanged, this, [this] { m_numberTemplateOn->setChecked(true); });
        g->addWidget(m_controlCodes, 0, 0);
        g->addWidget(codes, 0, 1);
        g->addWidget(m_numberTemplateOn, 1, 0);
        g->addWidget(m_numberTemplate, 2, 0);
        g->addWidget(numbers, 2, 1);
        m_typePages->addWidget(page);
    }
    {
        auto* page = new QWidget; // character range
        auto* row = new QHBoxLayout(page);
        row->setContentsMargins(0, 0, 0, 0);
        m_range = historyBox("lst_searchrange", page);
        // Adding entries to an empty combo box selects the first, so the range starts as "0-127
        // (ASCII)". The last entry has no bounds and CharacterRange::parse() gives nothing for an
        // empty bound, so numbers must be typed into it before it can be searched.
        m_range->addItems({QStringLiteral("0-127 (ASCII)"), QStringLiteral("128-255 (Nem ASCII)"), QStringLiteral("- (Saját tartomány)")});
        row->addWidget(new QLabel(QStringLiteral("Karakterkódok:"), page));
        row->addWidget(m_range);
        m_typePages->addWidget(page);
    }
    // Loaded files and files: find in files takes these searches over (chooseSearchType), so
    // their pages only keep the notebook's page numbers in step with the types.
    for (int i = 0; i < 2; ++i)
        m_typePages->addWidget(new QWidget);
    {
        auto* page = new QWidget; // the docked panels
        auto* col = new QVBoxLayout(page);
        col->setContentsMargins(0, 0, 0, 0);
        m_panels = named(new QListWidget(page), "lstsearch1");
        m_panels->setMaximumHeight(110);
        col->addWidget(m_panels);
        connect(m_panels, &QListWidget::itemChanged, this, [this](QListWidgetItem* changed) {
            // At most one panel is searched.
            if (changed->checkState() != Qt::Checked)
                return;
            // Unticking the others would emit itemChanged and enter this handler again for each of
            // them. Only the list widget's own signals are blocked; its view still repaints, as it
            // listens to the model.
            const QSignalBlocker block(m_panels);
            for (int i = 0; i < m_panels->count(); ++i)
                if (m_panels->item(i) != changed)
                    m_panels->item(i)->setCheckState(Qt::Unchecked);
        });
        m_typePages->addWidget(page);
    }
    grid->addWidget(m_typePages, 3, 0, 1, 3);

    // Options, scope and direction.
    auto* options = new QGroupBox(QStringLiteral("Beállítások"), m_findPanel);
    auto* ol = new QGridLayout(options);
    m_matchCase = named(new QCheckBox(QStringLiteral("Kis és NAGY betű különböző"), options), "chk_find1");
    m_matchCase->setStyleSheet(QStringLiteral("QCheckBox { color: #b8860b; }")); // the yellow of the original, readable
    // When ticked it overrides the box beside it: matchCaseWith() then takes the rule of the
    // current language and ignores m_matchCase.
    m_caseFromLanguage = named(new QCheckBox(QStringLiteral("Üzemmód függő"), options), "chk_find12");
    m_wholeWord = named(new QCheckBox(QStringLiteral("Csak egész szavak"), options), "chk_find2");
    m_confirm = named(new QCheckBox(QStringLiteral("Csere megerősítése"), options), "chk_find3");
    m_resultToDisplay = named(new QCheckBox(QStringLiteral("Csere eredménye (ha volt) a Kijelzőbe"), options), "chk_find9");
    m_closeAfterReplaceAll = named(new QCheckBox(QStringLiteral("Mindent cserél után bezárás"), options), "chk_find10");
    m_closeAfterNext = named(new QCheckBox(QStringLiteral("Következő keresése után bezárás"), options), "chk_find11");
    ol->addWidget(m_matchCase, 0, 0);
    ol->addWidget(m_caseFromLanguage, 0, 1);
    ol->addWidget(m_wholeWord, 1, 0);
    ol->addWidget(m_confirm, 1, 1);
    ol->addWidget(m_resultToDisplay, 2, 0, 1, 2);
    ol->addWidget(m_closeAfterReplaceAll, 3, 0);
    ol->addWidget(m_closeAfterNext, 3, 1);
    // Radio buttons exclude each other within one parent, so scope and direction each need a group
    // box of their own. With a shared parent, choosing a direction would clear the scope.
    auto* place = named(new QGroupBox(nrv::texts().general(249), m_findPanel), "grpplace");
    auto* pl = new QVBoxLayout(place);
    m_fromCaret = named(new QRadioButton(QStringLiteral("Aktuális helyről"), place), "chk_place1");
    m_fromStart = named(new QRadioButton(QStringLiteral("A fájl elejétől"), place), "chk_place2");
    m_inSelection = named(new QRadioButton(QStringLiteral("Kijelölt részben"), place), "chk_place3");
    pl->addWidget(m_fromCaret);
    pl->addWidget(m_fromStart);
    pl->addWidget(m_inSelection);
    auto* direction = new QGroupBox(QStringLiteral("Irány"), m_findPanel);
    auto* dl = new QVBoxLayout(direction);
    m_up = named(new QRadioButton(QStringLiteral("Fel"), direction), "chk_up");
    m_down = named(new QRadioButton(QStringLiteral("Le"), direction), "chk_down");
    dl->addWidget(m_up);
    dl->addWidget(m_down);
    dl->addStretch();
    auto* optionRow = new QHBoxLayout;
    optionRow->addWidget(options, 1);
    optionRow->addWidget(place);
    optionRow->addWidget(direction);
    grid->addLayout(optionRow, 4, 0, 1, 3);

    // Buttons.
    auto* buttons = new QHBoxLayout;
    m_next = named(new QPushButton(QStringLiteral("Következő"), m_findPanel), "btn_next");
    m_replaceButton = named(new QPushButton(QStringLiteral("Cserél"), m_findPanel), "btn_replace");
    m_replaceAllButton = named(new QPushButton(QStringLiteral("Mindent"), m_findPanel), "btn_replaceall");
    m_countButton = named(new QPushButton(QStringLiteral("Számol"), m_findPanel), "btn_replacecount");
    m_countClipboardButton = named(new QPushButton(QStringLiteral("Számol >> Vágólap"), m_findPanel), "btn_replacecounttoclipboard");
    m_fileSearch = named(new QToolButton(m_findPanel), "btn_filesearch");
    m_fileSearch->setText(QStringLiteral("Állomány"));
    m_fileSearch->setPopupMode(QToolButton::MenuButtonPopup);
    // The button itself and the first menu entry search at once, the second entry opens the dialog
    // of find in files; the flag tells the two apart.
    connect(m_fileSearch, &QToolButton::clicked, this, [this] { handOverToFileSearch(false); });
    connect(m_fileSearch->addAction(QStringLiteral("Azonnali keresés")), &QAction::triggered, this,
            [this] { handOverToFileSearch(false); });
    connect(m_fileSearch->addAction(QStringLiteral("Beállítások")), &QAction::triggered, this, [this] { handOverToFileSearch(true); });
    auto* close = named(new QPushButton(nrv::texts().word(10), m_findPanel), "btncancel01");
    for (QPushButton* b : {m_next, m_replaceButton, m_replaceAllButton, m_countButton, m_countClipboardButton})
        buttons->addWidget(b);
    buttons->addWidget(m_fileSearch);
    buttons->addStretch();
    buttons->addWidget(close);
    grid->addLayout(buttons, 5, 0, 1, 3);

    connect(m_next, &QPushButton::clicked, this, &FindWindow::findNext);
    connect(m_replaceButton, &QPushButton::clicked, this, &FindWindow::replaceOnce);
    connect(m_replaceAllButton, &QPushButton::clicked, this, &FindWindow::replaceAll);
    connect(m_countButton, &QPushButton::clicked, this, [this] { countMatches(false); });
    connect(m_countClipboardButton, &QPushButton::clicked, this, [this] { countMatches(true); });
    connect(close, &QPushButton::clicked, this, &FindWindow::closeWindow);
    // activated fires only for a choice made by the user, so the setCurrentIndex() calls inside
    // chooseSearchType() do not call it again. currentIndexChanged would.
    connect(m_type, qOverload<int>(&QComboBox::activated), this, &FindWindow::chooseSearchType);
    connect(m_regex, &QCheckBox::toggled, this,
            [this](bool on) { m_searchLabel->setText(on ? QStringLiteral("Reguláris kifejezés") : nrv::texts().word(159)); });

    m_patternMenu = named(new QMenu(this), "pRegularSearch");
    // The separator and the edit command must remain the last two actions: fillPatternMenu()
    // deletes everything before them and inserts the patterns ahead of the separator.
    m_patternMenu->addSeparator();
    m_editPatterns = m_patternMenu->addAction(QStringLiteral("Mentett kifejezések szerkesztése"));
    m_editPatterns->setObjectName(QStringLiteral("mi_regularedit"));
    connect(m_editPatterns, &QAction::triggered, this, &FindWindow::editPatterns);
    connect(m_patternButton, &QToolButton::clicked, this,
            [this] { m_patternMenu->popup(m_patternButton->mapToGlobal(QPoint(0, m_patternButton->height()))); });

    // While one of these has the focus it gets the keys before the window does. The filter lets
    // eventFilter() take Return, and Ctrl+A for replace all, ahead of them.
    for (QComboBox* box : {m_search, m_replace, m_numberTemplate, m_range})
        box->lineEdit()->installEventFilter(this);
    m_panels->installEventFilter(this);

    // Tab goes from the search text to the replacement; the pattern menu (also Ctrl+R) comes
    // after the search type.
    setTabOrder(m_search, m_replace);
    setTabOrder(m_replace, m_type);
    setTabOrder(m_type, m_patternButton);
}

void FindWindow::buildGoToPanel()
{
    m_goToPanel = named(new QWidget(this), "pUgras");
    auto* grid = new QGridLayout(m_goToPanel);
    m_byLine = named(new QRadioButton(QStringLiteral("Y [ X] pozíció:"), m_goToPanel), "chk_lbl1");
    m_lineColumn = historyBox("edt_goto1", m_goToPanel);
    m_lineColumn->setToolTip(QStringLiteral("Sor, szóközzel elválasztva az oszlop (például: 12 7)"));
    m_byIndex = named(new QRadioButton(QStringLiteral("Abszolút pozíció:"), m_goToPanel), "chk_lbl2");
    m_index = historyBox("edtgoto2", m_goToPanel);
    m_index->setToolTip(QStringLiteral("A szöveg elejétől számolt karakterpozíció (az első 0)"));
    m_byLine->setChecked(true);
    auto* ok = named(new QPushButton(nrv::texts().word(3), m_goToPanel), "btnok");
    auto* cancel = named(new QPushButton(nrv::texts().word(2), m_goToPanel), "btncancel");
    grid->addWidget(m_byLine, 0, 0);
    grid->addWidget(m_lineColumn, 0, 1);
    grid->addWidget(m_byIndex, 1, 0);
    grid->addWidget(m_index, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 2, 0, 1, 2);
    connect(ok, &QPushButton::clicked, this, &FindWindow::goTo);
    connect(cancel, &QPushButton::clicked, this, &FindWindow::closeWindow);
    // Typing into a box ticks its radio button, and clicking a radio button moves the focus to its
    // box. The second pair uses clicked, which setChecked() does not emit, so the two directions
    // cannot set each other off.
    connect(m_lineColumn, &QComboBox::editTextChanged, this, [this] { m_byLine->setChecked(true); });
    connect(m_index, &QComboBox::editTextChanged, this, [this] { m_byIndex->setChecked(true); });
    connect(m_byLine, &QRadioButton::clicked, this, [this] { m_lineColumn->setFocus(); });
    connect(m_byIndex, &QRadioButton::clicked, this, [this] { m_index->setFocus(); });
    for (QComboBox* box : {m_lineColumn, m_index})
        box->lineEdit()->installEventFilter(this);
}

void FindWindow::buildTipsPanel()
{
    m_tipsPanel = named(new QWidget(this), "pTipp");
    auto* col = new QVBoxLayout(m_tipsPanel);
    m_tipTitle = named(new QLabel(m_tipsPanel), "lbl1");
    QFont bold = m_tipTitle->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    m_tipTitle->setFont(bold);
    m_tipBody = named(new QLabel(m_tipsPanel), "lbl2");
    m_tipBody->setWordWrap(true);
    m_tipBody->setMinimumSize(440, 110);
    m_tipBody->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_tipBody->setToolTip(nrv::texts().general(201));
    // With this policy the label's own action list is its context menu, so adding the two actions
    // below is enough to show them.
    m_tipBody->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* copyOne = new QAction(QStringLiteral("Aktuális tipp kimásolása a Vágólapra"), m_tipBody);
    copyOne->setObjectName(QStringLiteral("mi_tip1"));
    auto* copyAll = new QAction(QStringLiteral("Az összes tipp kimásolása a Vágólapra"), m_tipBody);
    copyAll->setObjectName(QStringLiteral("mi_tip2"));
    m_tipBody->addAction(copyOne);
    m_tipBody->addAction(copyAll);
    connect(copyOne, &QAction::triggered, this, [this] { copyTip(false); });
    connect(copyAll, &QAction::triggered, this, [this] { copyTip(true); });
    auto* hint = named(new QLabel(nrv::texts().general(201), m_tipsPanel), "lbl3");
    hint->setEnabled(false);
    m_tipsAtStart = named(new QCheckBox(QStringLiteral("Tippek induláskor"), m_tipsPanel), "chk_tip");
    auto* previous = named(new QPushButton(QStringLiteral("Előző"), m_tipsPanel), "btn_tip1");
    auto* next = named(new QPushButton(QStringLiteral("Következő"), m_tipsPanel), "btn_tip2");
    auto* close = named(new QPushButton(nrv::texts().word(10), m_tipsPanel), "btncancel02");
    col->addWidget(m_tipTitle);
    col->addWidget(m_tipBody, 1);
    col->addWidget(hint);
    auto* row = new QHBoxLayout;
    row->addWidget(m_tipsAtStart);
    row->addStretch();
    row->addWidget(previous);
    row->addWidget(next);
    row->addWidget(close);
    col->addLayout(row);
    connect(previous, &QPushButton::clicked, this, [this] { stepTip(-1); });
    connect(next, &QPushButton::clicked, this, [this] { stepTip(1); });
    // The arrow keys page through the tips, whichever control has the focus.
    for (const auto& [key, delta] : {std::pair{Qt::Key_Left, -1}, std::pair{Qt::Key_Right, 1}}) {
        auto* a = new QAction(m_tipsPanel);
        a->setShortcut(QKeySequence(key));
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        m_tipsPanel->addAction(a);
        // The step is copied into the handler, because the pair it comes from is gone once the
        // loop ends and the key is pressed much later.
        connect(a, &QAction::triggered, this, [this, d = delta] { stepTip(d); });
    }
    connect(close, &QPushButton::clicked, this, &FindWindow::closeWindow);
}

void FindWindow::buildActions()
{
    // Makes a window-wide shortcut. The action is owned by the window and also added to it, since
    // a shortcut works only for an action that sits on a widget. It is returned so that the search
    // type actions can be switched on and off.
    auto add = [this](const char* name, const QList<QKeySequence>& keys, auto fn) {
        auto* a = new QAction(this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcuts(keys);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        connect(a, &QAction::triggered, this, fn);
        return a;
    };
    // Replace all and the counts answer only while the find panel shows and their button works.
    add("miReplaceAll", {QKeySequence(Qt::CTRL | Qt::Key_A), QKeySequence(Qt::ALT | Qt::Key_M)}, [this] {
        if (m_panel == Panel::FindReplace && m_replaceAllButton->isEnabled())
            replaceAll();
    });
    add("micount", {QKeySequence(Qt::CTRL | Qt::Key_S)}, [this] {
        if (m_panel == Panel::FindReplace)
            countMatches(false);
    });
    add("micounttoclipboard", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}, [this] {
        if (m_panel == Panel::FindReplace)
            countMatches(true);
    });
    add("regularsearch", {QKeySequence(Qt::CTRL | Qt::Key_R)}, [this] {
        if (m_panel == Panel::FindReplace)
            m_patternButton->click();
    });
    for (int i = 0; i < 6; ++i) {
        const QByteArray name = "searchtype" + QByteArray::number(i + 1);
        // The digit keys have consecutive codes, so i = 0 gives Ctrl+1 and i = 5 gives Ctrl+6. The
        // name may be a temporary buffer, as `add` copies it into a QString.
        QAction* a = add(name.constData(), {QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + i))}, [this, i] {
            // The enabled flag is read from the list entry itself, so a type greyed out in the
            // list is refused by its shortcut too.
            if (m_panel != Panel::FindReplace || !(m_type->model()->flags(m_type->model()->index(i, 0)) & Qt::ItemIsEnabled))
                return;
            chooseSearchType(i);
            QWidget* focus = i == 1 ? static_cast<QWidget*>(m_numberTemplate) : i == 2 ? m_range : m_search;
            focus->setFocus();
        });
        // beforeShow() enables these for the find panel and afterClose() disables them again, so
        // Ctrl+1 to Ctrl+6 work only while that panel is in use.
        a->setEnabled(false);
        m_typeActions.append(a);
    }
    // Hints name their shortcut; the status line gets the hint alone.
    const struct
    {
        QAbstractButton* button;
        const char* hint;
        QKeySequence key;
    } hints[] = {
        {m_replaceAllButton, "Minden előfordulás cseréje", QKeySequence(Qt::CTRL | Qt::Key_A)},
        {m_countButton, "Előfordulások megszámolása", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {m_countClipboardButton, "Előfordulások száma a vágólapra", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
    };
    for (const auto& h : hints) {
        const QString hint = QString::fromUtf8(h.hint);
        h.button->setToolTip(shortcutHint(hint, h.key));
        h.button->setStatusTip(hint);
    }
}

// ---- showing and closing ----------------------------------------------------------------

DocEditor* FindWindow::editor() const
{
    // Null when there is no active editor or it is of another class, so callers must test the
    // result before they use it.
    return qobject_cast<DocEditor*>(m_document.editor());
}

bool FindWindow::languageCaseSensitive() const
{
    return m_defs.ActualProgLanguageCaseSensitive;
}

void FindWindow::showPanel(Panel panel, const QString& caption)
{
    // The old panel has to close while m_panel still names it, because afterClose() decides by
    // that value which settings to save.
    if (isVisible())
        closeWindow();
    // Releases the latch that lets afterClose() do its work once per showing. Left set, the next
    // closing would save nothing and emit no hand-over.
    m_closing = false;
    m_panel = panel;
    m_findPanel->setVisible(panel == Panel::FindReplace);
    m_goToPanel->setVisible(panel == Panel::GoTo);
    m_tipsPanel->setVisible(panel == Panel::Tips);
    setWindowTitle(caption);
    // Comes after the visibility changes, since the layout counts only the panel that is shown.
    adjustSize();
}

// Sets up the find panel without running it. The enabled state of m_replaceAllButton doubles as
// the mark of replace mode: updateTypeControls() and eventFilter() read it, so it must be set
// before chooseSearchType() is called below.
void FindWindow::prepareFind(bool replace)
{
    showPanel(Panel::FindReplace, nrv::texts().general(replace ? 68 : 67));
    m_replaceButton->setEnabled(replace || m_type->currentIndex() == int(SearchType::Special));
    m_replaceAllButton->setEnabled(replace);
    m_replace->setEnabled(replace);
    m_helpKey = QStringLiteral("find-replace");
    m_lastReplaceCount = 0;
    // Chooses the current type again so that the enabled controls match the new mode, and so that
    // the panel list is refilled when the docked panels are the type.
    chooseSearchType(m_type->currentIndex());
    beforeShow();
}

void FindWindow::preparePreset(const QString& text, bool fromStart)
{
    // Closes here and does not leave it to showPanel(), since afterClose() clears m_preset. The
    // flag has to be set after that and before prepareFind(), whose beforeShow() reads it and then
    // leaves the text and scope alone.
    if (isVisible())
        closeWindow();
    m_preset = true;
    prepareFind(false);
    m_search->setEditText(text);
    (fromStart ? m_fromStart : m_fromCaret)->setChecked(true);
    m_down->setChecked(true);
}

void FindWindow::prepareGoTo(const QString& caption)
{
    showPanel(Panel::GoTo, withoutAccelerators(caption));
    // The key must be set before beforeShow(), which makes it the help topic and decides by it
    // whether the F1 hint appears.
    m_helpKey = QStringLiteral("jump");
    beforeShow();
}

void FindWindow::prepareTips(const QString& caption)
{
    showPanel(Panel::Tips, withoutAccelerators(caption));
    // An empty key means no help topic and no F1 hint for the tips.
    m_helpKey = QString();
    Settings& s = nrv::settings();
    m_tipsAtStart->setChecked(s.flag(Setting::ProgramTips));
    // Each opening shows the tip after the one shown last.
    showTip(s.text(UndeclaredSetting::LastTipShown).toInt() + 1);
    beforeShow();
}

// Brings the controls in line with the editor just before the window appears: direction, scope,
// search text, focus, help and position. It needs m_panel, m_preset and m_helpKey to be set
// already.
void FindWindow::beforeShow()
{
    m_rangeText.clear();
    if (m_panel == Panel::FindReplace) {
        // A requested direction holds for one showing: 1 is up, any other value but 0 is down, and
        // 0 leaves the buttons as they are. afterClose() sets it back to 0.
        if (m_requestedDirection == 1)
            m_up->setChecked(true);
        else if (m_requestedDirection != 0)
            m_down->setChecked(true);
        DocEditor* e = editor();
        if (!m_preset) {
            const bool selection = e && e->selAvail();
            // Without a selection the choice is greyed out and, if it was ticked, moved to the
            // caret. Disabling alone would leave a ticked button that cannot be used.
            m_inSelection->setEnabled(selection);
            if (!selection && m_inSelection->isChecked())
                m_fromCaret->setChecked(true);
            // For the docked panels the search text is not about the document, so the word at the
            // caret does not replace it.
            if (m_type->currentIndex() != int(SearchType::Components) && e) {
                // A found match that is still selected is what to search for, not where to.
                const FindPreset preset = presetFromEditor(selection ? e->selText() : QString(), selection ? QString() : e->wordAtCursor(),
                                                           m_search->currentText());
                m_search->setEditText(preset.searchText);
                if (preset.selectionScope)
                    m_inSelection->setChecked(true);
                else if (m_inSelection->isChecked())
                    m_fromCaret->setChecked(true);
            }
        }
        for (QAction* a : m_typeActions)
            a->setEnabled(true);
        const int type = m_type->currentIndex();
        QWidget* focus = type == 1 ? static_cast<QWidget*>(m_numberTemplate) : type == 2 ? m_range : m_search;
        focus->setFocus();
        // The text taken from the editor is selected whole, so typing replaces it at once.
        if (QLineEdit* line = m_search->lineEdit())
            line->selectAll();
    } else if (m_panel == Panel::GoTo) {
        (m_byIndex->isChecked() ? m_index : m_lineColumn)->setFocus();
    }
    if (!m_helpKey.isEmpty()) {
        m_help.setTopic(m_helpKey);
        setToolTip(fillPlaces(nrv::texts().general(287), {QStringLiteral("F1")}));
    } else {
        setToolTip(QString());
    }
    setWindowOpacity(m_panel == Panel::Tips ? 1.0 : kOpacity);
    if (m_mainWindow) { // centred on the main window
        const QRect main = m_mainWindow->frameGeometry();
        // With the main window's centre at (960, 540) and a window of 600 by 400, the top left
        // corner goes to (660, 340).
        move(main.center() - QPoint(width() / 2, height() / 2));
    }
}

// Returns only once the dialog is done, so by then afterClose() has run. The prepare methods above
// do their whole setup without entering this loop.
void FindWindow::runModal()
{
    exec();
}

void FindWindow::showFind()
{
    prepareFind(false);
    runModal();
}

void FindWindow::showReplace()
{
    prepareFind(true);
    runModal();
}

void FindWindow::showGoTo(const QString& caption)
{
    prepareGoTo(caption);
    runModal();
}

void FindWindow::showTips(const QString& caption)
{
    prepareTips(caption);
    runModal();
}

void FindWindow::presetFind(const QString& text, bool fromStart)
{
    preparePreset(text, fromStart);
    runModal();
}

// A window that was prepared but is not on the screen has no dialog to end, yet its state still
// needs clearing, so afterClose() is then called directly.
void FindWindow::closeWindow()
{
    if (isVisible())
        done(QDialog::Rejected);
    else
        afterClose();
}

// Escape and the title bar's close button arrive here through QDialog::reject(), so they save the
// settings like the buttons do. The cleanup runs before the dialog hides and exec() returns.
void FindWindow::done(int result)
{
    afterClose();
    QDialog::done(result);
}

void FindWindow::afterClose()
{
    // A second close does nothing until showPanel() releases the latch. This happens in
    // choosePattern(), where findNext() may already have closed the window before closeWindow() is
    // called again.
    if (m_closing)
        return;
    m_closing = true;
    // A recorded operation being edited takes the panel's settings as they are now.
    if (m_panel == Panel::FindReplace)
        if (nrv::UserOperationRecorder* recorder = nrv::userOperationRecorder())
            recorder->panelClosed(m_findPanel);
    // Preset and requested direction are good for one showing; kept, they would alter the next
    // ordinary opening.
    m_preset = false;
    m_requestedDirection = 0;
    if (m_panel == Panel::FindReplace && m_type->currentIndex() == int(SearchType::Files))
        chooseSearchType(0);
    for (QAction* a : m_typeActions)
        a->setEnabled(false);
    Settings& s = nrv::settings();
    // The tips store only their own two values. The go-to panel takes the other branch and writes
    // the find boxes as they stand.
    if (m_panel == Panel::Tips) {
        s.setFlag(Setting::ProgramTips, m_tipsAtStart->isChecked());
        s.setText(UndeclaredSetting::LastTipShown, QString::number(m_tipNumber));
    } else {
        s.setFlag(Setting::ProgramCase, m_matchCase->isChecked());
        s.setFlag(Setting::ProgramCaseAuto, m_caseFromLanguage->isChecked());
        s.setFlag(Setting::ProgramWhole, m_wholeWord->isChecked());
        s.setFlag(Setting::ProgramConfim, m_confirm->isChecked());
        s.setFlag(Setting::ProgramSaveResult, m_resultToDisplay->isChecked());
        s.setFlag(Setting::ProgramAutoCloseReplaceAll, m_closeAfterReplaceAll->isChecked());
        s.setFlag(Setting::ProgramAutoCloseNext, m_closeAfterNext->isChecked());
        s.setFlag(Setting::ProgramDown, m_down->isChecked());
    }
    if (!m_helpKey.isEmpty())
        m_help.setTopic(QString());
    if (DocEditor* e = editor())
        e->setFocus();
    // The request is cleared before the signal goes out, so a receiver that opens or closes this
    // window again does not start a second hand-over. 1 means search at once and 2 means show the
    // dialog first.
    if (const int handOver = std::exchange(m_fileSearchHandOver, 0))
        emit fileSearchWanted(m_search->currentText(), handOver == 2, m_regex->isChecked());
}

QString FindWindow::searchText() const
{
    return m_search->currentText();
}

void FindWindow::handOverToFileSearch(bool showDialog)
{
    // Must be noted before the window closes, because afterClose() is what emits the signal. The
    // receiver then starts after the settings are saved.
    m_fileSearchHandOver = showDialog ? 2 : 1;
    closeWindow();
}

// Gets the keys that the focused control did not use, and the Return presses that eventFilter()
// passes on.
void FindWindow::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1) {
        m_help.openTopic();
        return;
    }
    if (m_panel == Panel::Tips && (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right)) {
        stepTip(e->key() == Qt::Key_Left ? -1 : 1);
        return;
    }
    // Return does not reach QDialog, which would press its default button. On the tips panel it is
    // swallowed and does nothing.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (m_panel == Panel::FindReplace)
            findNext();
        else if (m_panel == Panel::GoTo)
            goTo();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool FindWindow::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::ShortcutOverride) {
        // The window's Ctrl+A (replace all) wins over the line edits' select all.
        auto* k = static_cast<QKeyEvent*>(e);
        // Stopping the event here keeps the line edit from claiming the key, so Qt goes on to
        // treat it as a shortcut. In find mode the button is disabled and Ctrl+A selects the text
        // as usual.
        if (k->key() == Qt::Key_A && k->modifiers() == Qt::ControlModifier && m_panel == Panel::FindReplace
            && m_replaceAllButton->isEnabled())
            return true;
    } else if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Handled here and then eaten, so neither the combo box nor the dialog acts on the
            // same key press a second time.
            keyPressEvent(k);
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

// Switches to the topic only for this call. The panel's own topic is put back afterwards, or a
// later F1 would open the page of the last "?" button.
void FindWindow::openHelp(const QString& topic)
{
    m_help.setTopic(topic);
    m_help.openTopic();
    if (!m_helpKey.isEmpty())
        m_help.setTopic(m_helpKey);
}

// ---- the find and replace panel ---------------------------------------------------------

FindRequest FindWindow::request() const
{
    // Takes a snapshot of the controls, so closing the window or changing a history during the
    // operation does not alter what it works from. Call it once per operation: resolving the codes
    // at the end can ask the user for a value.
    FindRequest r;
    r.searchText = m_search->currentText();
    r.replaceText = m_replace->currentText();
    r.replaceEnabled = m_replace->isEnabled();
    // A combo box with nothing chosen has index -1, which is no search type; it counts as 0, the
    // general search.
    r.type = SearchType(std::max(0, m_type->currentIndex()));
    r.matchCase = m_matchCase->isChecked();
    r.caseFromLanguage = m_caseFromLanguage->isChecked();
    r.wholeWord = m_wholeWord->isChecked();
    r.confirmEach = m_confirm->isChecked();
    r.regularExpression = m_regex->isChecked();
    r.resultToDisplay = m_resultToDisplay->isChecked();
    r.closeAfterReplaceAll = m_closeAfterReplaceAll->isChecked();
    r.closeAfterNext = m_closeAfterNext->isChecked();
    // A disabled button can still be ticked, so the selection counts only when it can also be
    // chosen. Whatever matches neither test is a search from the caret.
    r.scope = m_fromStart->isChecked()                             ? SearchScope::FromStart
        : m_inSelection->isChecked() && m_inSelection->isEnabled() ? SearchScope::Selection
                                                                   : SearchScope::FromCaret;
    r.backwards = m_up->isChecked();
    r.controlCodes = m_controlCodes->isChecked();
    r.numberTemplateOn = m_numberTemplateOn->isChecked();
    r.numberTemplate = m_numberTemplate->currentText();
    r.range = m_range->currentText();
    if (r.resolvesCodes()) {
        DocEditor* e = editor();
        // The codes are resolved with the line end of the current document, or with CR LF when
        // there is none.
        r.resolveCodes(editorCodeSources(e, e ? EditCommands::lineEndOf(e) : crlf()));
    }
    return r;
}

// The one way to change the type, whether from the list, a shortcut or the code, so that the page
// and the enabled controls follow. An index outside the list is ignored.
void FindWindow::chooseSearchType(int index)
{
    if (index < 0 || index >= m_type->count())
        return;
    if (index == int(SearchType::LoadedFiles) || index == int(SearchType::Files)) {
        // Find in files takes these over: at once, or through its dialog.
        m_type->setCurrentIndex(0);
        // Only the find panel hands over, which also closes the window. In other states the call
        // just falls back to the general type.
        if (m_panel == Panel::FindReplace)
            handOverToFileSearch(index == int(SearchType::Files));
        return;
    }
    m_type->setCurrentIndex(index);
    if (index == int(SearchType::Components))
        refillPanelList();
    updateTypeControls();
}

void FindWindow::updateTypeControls()
{
    const int index = m_type->currentIndex();
    m_typePages->setCurrentIndex(index);
    // The notebook takes the height of the page shown, not of its tallest page.
    for (int i = 0; i < m_typePages->count(); ++i) {
        const auto policy = i == index ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        m_typePages->widget(i)->setSizePolicy(policy, policy);
    }
    m_typePages->updateGeometry();
    // Prepared by prepareFind(): "replace all" is enabled exactly in replace mode.
    const bool replaceMode = m_replaceAllButton->isEnabled();
    // Only the general and the special type take a replacement. request() copies this state into
    // replaceEnabled, and rememberHistories() skips the replacement while the box is disabled.
    m_replace->setEnabled(replaceMode && (index == 0 || index == 1));
    m_search->setEnabled(index != int(SearchType::CharacterRange));
    // In find mode the single replace button still works for the special type. In replace mode it
    // keeps the state that prepareFind() gave it.
    if (!replaceMode)
        m_replaceButton->setEnabled(index == int(SearchType::Special));
}

void FindWindow::refillPanelList()
{
    // The ticked panel is remembered by its title, since the items are about to be deleted. With
    // nothing ticked the earlier title stays and can be ticked again when that panel is back.
    for (int i = 0; i < m_panels->count(); ++i)
        if (m_panels->item(i)->checkState() == Qt::Checked)
            m_checkedPanel = m_panels->item(i)->text();
    // Clearing the list and ticking the new items would otherwise run the handler that allows one
    // tick only, on a half-filled list.
    const QSignalBlocker block(m_panels);
    m_panels->clear();
    if (!m_mainWindow)
        return;
    for (QDockWidget* dock : m_mainWindow->findChildren<QDockWidget*>()) {
        if (nrv::closingFlag)
            return;
        // Only docked panels that are visible and carry a help keyword are offered.
        if (!dock->isVisible() || dock->property("HelpKeyword").toString().isEmpty())
            continue;
        // Giving the list as parent appends the item at once; there is no separate add call.
        auto* item = new QListWidgetItem(dock->windowTitle(), m_panels);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(dock->windowTitle() == m_checkedPanel ? Qt::Checked : Qt::Unchecked);
    }
    // A single panel needs no choice, so it is ticked whatever was remembered.
    if (m_panels->count() == 1)
        m_panels->item(0)->setCheckState(Qt::Checked);
}

// New search texts go to the top of their list, templates and replacements to the end. A text that
// is already in the list stays where it is.
void FindWindow::rememberHistories(const FindRequest& r, bool withReplacement)
{
    addComboTop(m_search, r.searchText);
    if (r.usesNumberTemplate())
        addComboEnd(m_numberTemplate, r.numberTemplate);
    if (withReplacement && m_replace->isEnabled())
        addComboEnd(m_replace, r.replaceText);
}

void FindWindow::reportEngineError(const QString& error)
{
    nrv::messages().showBox(nrv::texts().message(2) + crlf() + crlf() + nrv::texts().general(189) + QLatin1Char(':') + crlf() + error,
                            Notice::Error);
}

// Sends the request to the search of its type and runs the general and special ones itself.
// Outcomes differ in what happens to the window: an engine error keeps it open, no match closes it
// after a message, and a match closes it except in replace mode without the closing option.
void FindWindow::findNext()
{
    const FindRequest r = request();
    if (r.type == SearchType::CharacterRange) {
        findInRange();
        return;
    }
    if (r.type == SearchType::LoadedFiles || r.type == SearchType::Files) {
        chooseSearchType(int(r.type));
        return;
    }
    if (r.type == SearchType::Components) {
        if (!r.searchText.isEmpty())
            findInPanels();
        return;
    }
    // The number template searches for digits and so has a pattern even when the search box is
    // empty.
    if (r.pattern().isEmpty())
        return;
    DocEditor* e = editor();
    if (!e) {
        showNoDocument();
        return;
    }
    // Done before the search, so a text that is not found is remembered as well.
    rememberHistories(r, true);
    // Both types search by what the window shows; the general search's options are the ones
    // the find-next command repeats.
    int options = generalSearchOptions(r, languageCaseSensitive());
    // A selection that is just the searched text is where the last search stopped, not a
    // scope: the search goes on after it.
    const Qt::CaseSensitivity cs = (options & FindMatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // With "foo" selected and searched for by case within the selection, the options are 1 + 16 =
    // 17 and drop to 1, so the search can leave the selection. The decoded text is compared, as
    // the document holds real characters and not codes. Regular expressions are left out, since a
    // match need not look like its pattern.
    if ((options & FindSelectedOnly) && !r.usesRegex() && e->selText().compare(r.decodedSearch(), cs) == 0)
        options &= ~FindSelectedOnly;
    // A special search leaves the stored options alone, so find next goes on repeating the last
    // general one.
    if (r.type == SearchType::General)
        m_lastSearchOptions = options;
    const SearchOutcome found = m_engine.findNext(e, r, options);
    e->ensureCursorPosVisible();
    if (!found.ok) {
        reportEngineError(found.error);
        show();
        return;
    }
    if (found.count == 0) {
        // With the number template the box would show an unrelated search text, so the pattern
        // that really ran is quoted.
        nrv::messages().showBox(nrv::texts().message(81) + crlf() + quoted(r.usesNumberTemplate() ? r.pattern() : r.searchText));
        closeWindow();
        return;
    }
    // replaceEnabled is false in find mode, so there a match always closes the window. In replace
    // mode it stays open for the next step unless the option is ticked.
    if (!r.replaceEnabled || r.closeAfterNext)
        closeWindow();
}

// Searches the document for one character by its code and selects it. The engine only computes an
// index in the text; the selection and the report of the code are made here.
void FindWindow::findInRange()
{
    const QString text = m_range->currentText();
    m_rangeText = text;
    addComboTop(m_range, text);
    DocEditor* e = editor();
    const auto range = CharacterRange::parse(text);
    // A range that cannot be read leaves the window open so that it can be corrected.
    if (!range) {
        nrv::messages().showOperationFailed(windowTitle(), text, MessageLevel::Warning);
        return;
    }
    closeWindow();
    if (!e) {
        showNoDocument();
        return;
    }
    const bool forward = !m_up->isChecked();
    // With a character selected at 10, forward starts at 11 and so does not find the same one
    // again. With only the caret at 10, forward starts at 10 itself. Backward starts at 9 in both
    // cases.
    const int start = e->selStart() + (forward ? (e->selAvail() ? 1 : 0) : -1);
    const QString all = e->buffer().text();
    const int at = FindReplaceEngine::findInRange(all, start, forward, range->low, range->high);
    if (at < 0) {
        nrv::messages().showBox(nrv::texts().message(81) + crlf() + quoted(text));
        return;
    }
    // A character beyond U+FFFF takes two UTF-16 units, so both must be selected; one unit alone
    // would split it.
    const int width = all.at(at).isHighSurrogate() && at + 1 < all.size() ? 2 : 1;
    e->setSelStart(at);
    e->setSelLength(width);
    e->ensureCursorPosVisible();
    const QString character = all.mid(at, width);
    // The code is read after joining the two halves: U+1F600 is reported as 128512 and not as a
    // surrogate.
    nrv::messages().showPanelText(4, fillPlaces(nrv::texts().general(175), {character, QString::number(character.toUcs4().value(0))}));
}

void FindWindow::findInPanels()
{
    QString caption;
    // The list allows one tick, so the first one found is the panel to search. The title has to be
    // copied, because the dock is then looked up by it.
    for (int i = 0; i < m_panels->count() && !nrv::closingFlag; ++i)
        if (m_panels->item(i)->checkState() == Qt::Checked) {
            caption = m_panels->item(i)->text();
            break;
        }
    if (caption.isEmpty() || !m_mainWindow)
        return;
    addComboTop(m_search, m_search->currentText());
    for (QDockWidget* dock : m_mainWindow->findChildren<QDockWidget*>()) {
        if (nrv::closingFlag)
            return;
        if (dock->windowTitle() == caption) {
            setLastFindPanel(dock);
            // The dialog is modal, so it closes before the search shows its result in the panel.
            // The controls outlive the closing and can still be read for the call below.
            closeWindow();
            findInDockPanel(dock, m_search->currentText(), m_up->isChecked() ? 0 : 1);
            return;
        }
    }
}

// Works on the selection alone and does not search. A missing editor is passed on as it is, and
// the engine answers false for a read-only editor or no selection.
void FindWindow::replaceOnce()
{
    const FindRequest r = request();
    DocEditor* e = editor();
    if (m_engine.replaceSelection(e, r, languageCaseSensitive()))
        addComboEnd(m_replace, r.replaceText);
    // The focus goes to the next button whether or not anything was replaced, so replacing and
    // moving on can alternate from the keyboard.
    m_next->setFocus();
}

void FindWindow::countMatches(bool toClipboard)
{
    const FindRequest r = request();
    DocEditor* e = editor();
    if (!e || r.pattern().isEmpty())
        return;
    // The selection is counted whenever there is one, whichever scope is ticked; the message tells
    // which of the two texts was counted.
    const bool selection = e->selAvail();
    const SearchOutcome counted = m_engine.count(selection ? e->selText() : e->buffer().text(), r, languageCaseSensitive());
    if (!counted.ok) {
        reportEngineError(counted.error);
        return;
    }
    if (toClipboard) {
        // The clipboard gets the bare number and no message appears, a count of 0 included.
        setClipboardText(QString::number(counted.count));
        closeWindow();
        return;
    }
    nrv::messages().showBox(fillPlaces(nrv::texts().message(selection ? 135 : 136), {QString::number(counted.count)}));
}

// For the number template and the character range the search box does not describe the operation,
// so their own text is the title. Otherwise "a" replaced by "b" is titled "a > b".
QString FindWindow::operationTitle(const FindRequest& r)
{
    if (r.type == SearchType::Special && r.usesNumberTemplate())
        return r.numberTemplate;
    if (r.type == SearchType::CharacterRange)
        return r.range;
    return r.searchText + QStringLiteral(" > ") + r.replaceText;
}

// Replaces in the current document and reports. The order matters: the recorder is called while
// the controls still show the settings used, and the window closes before the result is announced.
void FindWindow::replaceAll()
{
    // While a recorded operation is edited, the button only hands the settings over.
    if (nrv::userOperationRun().editing) {
        // Closing is enough: afterClose() passes the panel to the recorder, and nothing is
        // replaced.
        closeWindow();
        return;
    }
    DocEditor* e = editor();
    // Tested before request(), so no value is asked from the user for an operation that cannot
    // run.
    if (!e || e->isReadOnly())
        return;
    const FindRequest r = request();
    Messages& messages = nrv::messages();
    messages.showInfo(nrv::texts().general(22), MessageLevel::Plain, InfoOptions{});
    const ReplaceAllOutcome out = m_engine.replaceAll(e, r, languageCaseSensitive(), m_prompt);
    // Leaves the window open, and returns before the recorder, so a run that found nothing is not
    // offered for recording.
    if (out.status == ReplaceAllOutcome::Status::NotFound) {
        messages.showInfo(QString(), MessageLevel::Plain, InfoOptions{});
        messages.showBox(nrv::texts().message(81) + crlf() + quoted(r.searchText));
        return;
    }
    // Offered for recording while the window still shows the settings it ran with.
    if (nrv::UserOperationRecorder* recorder = nrv::userOperationRecorder()) {
        // The title has to be in place before capture(), which is called right after it.
        nrv::userOperationRun().proposedTitle = operationTitle(r);
        recorder->capture(nullptr, QStringLiteral("mi_change"));
    }
    if (!out.error.isEmpty())
        reportEngineError(out.error);
    InfoOptions cleared;
    cleared.flash = true;
    messages.showInfo(QString(), MessageLevel::Plain, cleared);
    if (out.columnScopeDropped) {
        // The scope that was really used is ticked before the selection is disabled, so the window
        // does not show a greyed-out choice as the current one.
        m_fromCaret->setChecked(true);
        m_inSelection->setEnabled(false);
    }
    m_lastReplaceCount = out.count;
    // A search text of blanks alone is not kept in the history, as its entry could not be told
    // from an empty one. The replacement has no such test.
    if (!r.searchText.trimmed().isEmpty())
        addComboTop(m_search, r.searchText);
    addComboTop(m_replace, r.replaceText);
    if (r.usesNumberTemplate())
        addComboEnd(m_numberTemplate, r.numberTemplate);
    // Built before the window closes and used after it. Three replacements of "a" by "b" read as
    // the window title followed by: "a" > "b" = 3.
    const QString result = windowTitle() + QStringLiteral(": ") + quoted(r.searchText) + QStringLiteral(" > ") + quoted(r.replaceText)
        + QStringLiteral(" = ") + QString::number(out.count);
    if (r.closeAfterReplaceAll)
        closeWindow();
    if (out.count > 0) {
        if (r.resultToDisplay)
            messages.showReport(result, m_document.fileName(), MessageLevel::Plain, {.oneLine = true});
        messages.showBox(fillPlaces(nrv::texts().general(140), {QString::number(out.count)}));
    } else {
        messages.showBox(nrv::texts().general(139));
    }
}

// Runs a recorded replace-all with the settings now in the controls. run.sourceText is both input
// and output, and it is written only after success: with no match or an engine error it keeps the
// old text for whatever comes next.
void FindWindow::replayReplaceAll()
{
    nrv::UserOperationRun& run = nrv::userOperationRun();
    FindRequest r = request();
    r.confirmEach = false; // a replay asks nothing
    // The operation's text in an editor of its own: the documents stay as they are.
    DocEditor scratch;
    scratch.buffer().setText(run.sourceText);
    const ReplaceAllOutcome out = m_engine.replaceAll(&scratch, r, languageCaseSensitive(), nullptr);
    Messages& messages = nrv::messages();
    if (out.status == ReplaceAllOutcome::Status::NotFound) {
        messages.showBox(nrv::texts().message(81) + crlf() + quoted(r.searchText));
        return;
    }
    if (!out.error.isEmpty()) {
        reportEngineError(out.error);
        return;
    }
    // Taken back before the scratch editor goes out of scope.
    run.sourceText = scratch.buffer().text();
    m_lastReplaceCount = out.count;
    if (!r.searchText.trimmed().isEmpty())
        addComboTop(m_search, r.searchText);
    addComboTop(m_replace, r.replaceText);
    messages.showBox(out.count > 0 ? fillPlaces(nrv::texts().general(140), {QString::number(out.count)}) : nrv::texts().general(139));
}

// ---- go to ------------------------------------------------------------------------------

void FindWindow::goTo()
{
    DocEditor* e = editor();
    if (!e) {
        showNoDocument();
        return;
    }
    if (m_byLine->isChecked()) {
        const QString text = m_lineColumn->currentText();
        // Read before anything closes, so a wrong entry leaves the window open with the box
        // emptied and focused.
        const auto position = parseLineColumn(text);
        if (!position) {
            nrv::messages().showBox(nrv::texts().message(92) + crlf() + stripTrailingColon(m_byLine->text()));
            m_lineColumn->setEditText(QString());
            m_lineColumn->setFocus();
            return;
        }
        addComboTop(m_lineColumn, text);
        // Closes first, since afterClose() gives the focus to the editor; the caret then moves in
        // the document. The position was copied before, so the closing cannot change it.
        closeWindow();
        FindReplaceEngine::goToLineColumn(e, *position);
    } else {
        const QString text = m_index->currentText();
        if (text.isEmpty())
            return;
        qint32 index = 0;
        // The helper reports a bad number itself, so a false result only needs to stop here, with
        // the window still open.
        if (!parseIntOrWarn(text, m_byIndex->text(), index))
            return;
        addComboTop(m_index, text);
        closeWindow();
        FindReplaceEngine::goToIndex(e, index);
    }
    if (e)
        e->setFocus();
}

// ---- tips -------------------------------------------------------------------------------

void FindWindow::showTip(int n)
{
    // wrap() turns whatever number arrives into the tip to show. The wrapped number is stored, so
    // the next step and the value saved on closing start from a tip that was really shown.
    m_tipNumber = m_tips.wrap(n);
    m_tipTitle->setText(m_tips.title(m_tipNumber));
    m_tipBody->setText(m_tips.body(m_tipNumber).trimmed());
}

void FindWindow::stepTip(int delta)
{
    // The mask keeps the number within 0 to 255: a step back from 0 gives 255 and not -1, and
    // showTip() then wraps it.
    showTip((m_tipNumber + delta) & 0xff);
}

void FindWindow::copyTip(bool all)
{
    // A single tip is copied as stored, while the panel shows it trimmed.
    setClipboardText(all ? m_tips.text() : m_tips.body(m_tipNumber));
}

// ---- pattern menu -----------------------------------------------------------------------

void FindWindow::fillPatternMenu()
{
    // Everything but the separator and the edit command at the end goes.
    const QList<QAction*> actions = m_patternMenu->actions();
    // With five actions the loop handles 0, 1 and 2 and stops before the last two. It walks a copy
    // of the list, so removing actions does not shift the indices.
    for (int i = 0; i + 2 < actions.size(); ++i) {
        QAction* a = actions.at(i);
        m_patternMenu->removeAction(a);
        if (QMenu* sub = a->menu())
            delete sub; // takes its menu action along
        else
            delete a;
    }
    const QList<QAction*> fixed = m_patternMenu->actions();
    // New entries go in front of the separator one after another, which keeps them in the order of
    // the file.
    QAction* before = fixed.value(0);
    // Adds one pattern to the main menu or to a group. The action belongs to its menu and goes
    // with it, and the handler holds its own copy of the expression, so it does not depend on the
    // entry list, which is a temporary.
    auto item = [this](QMenu* menu, const QString& caption, const QString& expression, QAction* at) {
        auto* a = new QAction(caption, menu);
        a->setToolTip(expression);
        a->setStatusTip(expression);
        connect(a, &QAction::triggered, this, [this, expression] { choosePattern(expression); });
        menu->insertAction(at, a);
    };
    for (const PatternEntry& entry : PatternMenuModel::build(PatternMenuModel::loadLines(PatternMenuModel::fileName()))) {
        if (!entry.isGroup) {
            item(m_patternMenu, entry.caption, entry.expression, before);
            continue;
        }
        auto* sub = new QMenu(entry.caption, m_patternMenu);
        // Menus do not show tooltips by default, and the setting is made per menu, so each group
        // needs it as well as the main one.
        sub->setToolTipsVisible(true);
        for (const PatternItem& p : entry.items)
            item(sub, p.caption, p.expression, nullptr);
        m_patternMenu->insertMenu(before, sub);
    }
    m_patternMenu->setToolTipsVisible(true);
}

void FindWindow::choosePattern(const QString& expression)
{
    // Text and box must both be set before findNext(), which reads them through request(). Without
    // the tick the expression would be searched as plain text.
    m_search->setEditText(expression);
    m_regex->setChecked(true);
    findNext();
    // With the option ticked the window closes whatever the search came to. If findNext() has
    // closed it already, this call ends at the latch in afterClose().
    if (m_closeAfterNext->isChecked())
        closeWindow();
}

void FindWindow::editPatterns()
{
    const QString file = PatternMenuModel::fileName();
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        return;
    // The built-in patterns are written only when there is no file yet, so the user's own list is
    // not overwritten.
    if (!QFileInfo::exists(file)) {
        // The joined lines get a closing line end too: "a" and "b" become "a", CR LF, "b", CR LF.
        const QByteArray bytes = PatternMenuModel::builtinLines().join(QStringLiteral("\r\n")).append(QStringLiteral("\r\n")).toUtf8();
        QString error;
        if (!AtomicFile::write(file, bytes, &error)) {
            nrv::messages().showOperationFailed(m_editPatterns->text(), error, MessageLevel::Warning);
            return;
        }
    }
    // The modal window has to go first, or the opened file could not be edited. afterClose() also
    // focuses the current editor, which therefore happens before the new file opens.
    closeWindow();
    m_opener.openFile(file);
}

// ---- histories --------------------------------------------------------------------------

QStringList FindWindow::comboItems(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items.append(box->itemText(i));
    return items;
}

void FindWindow::setComboHistory(QComboBox* box, const QStringList& items)
{
    // Clearing empties the edit field, and filling an empty combo box selects its first entry. The
    // text is saved and put back so that a change of history does not alter what the user typed.
    const QString text = box->currentText();
    box->clear();
    box->addItems(items);
    box->setEditText(text);
}

// Puts a new text at the top. Empty texts are ignored, and one already present keeps its place and
// does not move up. The test is case-sensitive, so "Foo" and "foo" are separate entries.
void FindWindow::addComboTop(QComboBox* box, const QString& text)
{
    if (text.isEmpty() || box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0)
        return;
    const QString current = box->currentText();
    box->insertItem(0, text);
    // The first entry of an empty box becomes its current text, so the typed text is put back
    // after the insertion.
    box->setEditText(current);
}

// As addComboTop(), but a new text goes below the existing ones.
void FindWindow::addComboEnd(QComboBox* box, const QString& text)
{
    if (text.isEmpty() || box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0)
        return;
    const QString current = box->currentText();
    box->addItem(text);
    box->setEditText(current);
}

// Covers the search, replacement and line-and-column boxes. The number template, the range and the
// absolute position are not part of it.
FindHistories FindWindow::histories() const
{
    return {comboItems(m_search), comboItems(m_replace), comboItems(m_lineColumn)};
}

// Only the lists are emptied: setComboHistory() keeps the text that stands in each box. The go-to
// list goes only on request.
void FindWindow::clearHistories(bool goTo)
{
    setComboHistory(m_search, {});
    setComboHistory(m_replace, {});
    if (goTo)
        setComboHistory(m_lineColumn, {});
}

void FindWindow::restoreHistories(const IniFile& workspace, bool keep)
{
    // Starts from the present lists, so that read() has them at hand when `keep` asks for them.
    // All three boxes are then refilled from the result.
    FindHistories h = histories();
    h.read(workspace, keep);
    setComboHistory(m_search, h.search);
    setComboHistory(m_replace, h.replace);
    setComboHistory(m_lineColumn, h.goTo);
}
