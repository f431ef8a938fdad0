// The program options panel: the category list, the notebook of the pages and the buttons
// below. The program's own pages are built here; the areas register theirs, each built from the
// declaration of the settings it shows.
#include "app/options/OptionsPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QBoxLayout>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QWidget>
#include "editor/control/DocEditor.h"
#include <algorithm>

#include "app/options/FileAssocPage.h"
#include "core/TextTables.h"
#include "core/panels/ControlTags.h"
#include "core/panels/OptionsPage.h"
#include "core/panels/PanelForm.h"
#include "core/panels/PanelRegistry.h"

using controls::control;

namespace {
using R = FormRow;

QWidget* page(QList<QWidget*>* pages, const char* name, int tag)
{
    auto p = new QWidget;
    p->setObjectName(QString::fromLatin1(name));
    controls::setTag(p, tag);
    pages->append(p);
    return p;
}

// Place in the category list and indentation of the program's own pages, by Tag.
struct Category
{
    int word;
    int position;
    bool child;
};
// The declared pages take the places between: the general page 0, the start 1, lock files 2,
// backups 4, the editor's 5 to 8, the styles 10, the colours 11, test programs 13, the components 14, the notes 15
// and the browser windows 16.
const Category kCategories[] = {
    {133, 3, true},
    {149, 9, false},
    {152, 12, false},
};

// The program's own pages, in the order of the category list.
QList<QWidget*> buildPages()
{
    QList<QWidget*> pg;
    buildForm(page(&pg, "opt18", 133),
              {
                  {R::Grid, "sgopt1", nullptr},
                  {R::Buttons, "btnopt1=Frissítés,btn_opt23=+,btn_opt24=-"},
                  {R::CheckGroup, "grp_opt34", "Társítás csak a bejelölt típusokkal"},
                  {R::Button, "btn_opt33", "Módosítások alkalmazása"},
                  {R::End},
                  {R::Buttons, "btn_opt37=Társítás minden állományhoz,btn_opt36=Társítások törlése"},
              });
    buildForm(page(&pg, "opt9", 149),
              {
                  {R::Check, "chk_opt24", "Állománynév a füleken"},
                  {R::Check, "chk_opt86", "Alt+számjegy ugrás a fülekre"},
                  {R::Check, "chk_opt80", "Fülek színezése"},
                  {R::Check, "chk_opt99", "Összetevők színezése"},
                  {R::Check, "chk_opt98", "Saját programszínek"},
                  {R::Color, "edtcolor10", "Háttér:"},
                  {R::Color, "edtcolor12", "Szöveg:"},
                  {R::Color, "edtcolor13", "Rögzített:"},
                  {R::Color, "edtcolor19", "Keret:"},
                  {R::Check, "chk_opt19", "Rendszer háttérszíne"},
                  {R::Combo, "lstskins", "@lbl_opt29 Ablakszkin:"},
                  {R::Buttons, "btn_opt29=Frissítés,btn_opt30=Tesztelés"},
                  {R::Check, "chk_opt81", "Szkinezett keret"},
                  {R::Combo, "lsttbxthemes", "Eszköztár téma:"},
                  {R::Check, "chk_opt100", "Sötét mód"},
                  {R::Stretch},
              },
              true);
    buildForm(page(&pg, "opthelp", 152),
              {
                  {R::Edit, "edtopt17", "Súgóállományok mappája:"},
                  {R::Button, "btnopt17", "Mappa..."},
                  {R::Button, "btn_opt26", "Súgó letöltése"},
                  {R::Edit, "edtopt23", "Referenciák mappája:"},
                  {R::Button, "btnopt23", "Mappa..."},
                  {R::Button, "btnopt24", "Frissítés"},
                  {R::Check, "chk_opt58", "Referencia a helyi menüben"},
                  {R::Check, "chk_opt59", "Referencia új lapon"},
                  {R::Check, "chk_opt60", "Referencia a súgóablakban"},
                  {R::Check, "chk_opt78", "Online referencia, ha nincs helyi"},
                  {R::Button, "btnopt26", "Referenciák letöltése"},
                  {R::Combo, "lstproghelpplace", "Súgóoldal helye:"},
                  {R::Stretch},
              },
              true);
    return pg;
}
} // namespace

OptionsPanel::OptionsPanel(InputPanelHost& host, const PanelRegistry& registry, OptionsStorage& storage)
    : InputPanel(host), m_storage(storage)
{
    build(registry);
}

OptionsPanel::~OptionsPanel() = default;

void OptionsPanel::build(const PanelRegistry& registry)
{
    // Laid out, so that the dialog grows to its widest page and longest label.
    m_categories = new QWidget(this);
    m_categories->setObjectName(QStringLiteral("poptcategories"));
    m_categoryList = new QListWidget(m_categories);
    m_categoryList->setObjectName(QStringLiteral("lstopt"));
    auto* categoryLayout = new QVBoxLayout(m_categories);
    categoryLayout->setContentsMargins(0, 6, 0, 0);
    categoryLayout->addWidget(m_categoryList);

    m_pageFrame = new QGroupBox(this);
    m_pageFrame->setObjectName(QStringLiteral("grpopt0"));
    m_notebook = new QStackedWidget(m_pageFrame);
    m_notebook->setObjectName(QStringLiteral("pgopt"));
    auto* frameLayout = new QVBoxLayout(m_pageFrame);
    frameLayout->setContentsMargins(4, 4, 4, 4);
    frameLayout->addWidget(m_notebook);

    // The program's pages and the areas' pages, in the order of their categories.
    struct Entry
    {
        int position;
        bool child;
        int word;
        QWidget* page;
    };
    QList<Entry> entries;
    const QList<QWidget*> own = buildPages();
    for (QWidget* p : own) {
        const int word = controls::tagOf(p);
        for (const Category& c : kCategories)
            if (c.word == word)
                entries.append({c.position, c.child, word, p});
    }
    for (const OptionsPageSpec& declared : registry.optionsPages()) {
        OptionsPage* p = declared.create ? declared.create() : nullptr;
        if (!p)
            continue;
        controls::setTag(p, declared.word);
        m_pages.append(p);
        entries.append({declared.position, declared.child, declared.word, p});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.position < b.position; });
    for (const Entry& e : entries) {
        m_notebook->addWidget(e.page);
        m_categoryList->addItem((e.child ? QStringLiteral("   ") : QString()) + nrv::texts().word(e.word));
    }
    m_categoryList->setFixedWidth(std::max(150, m_categoryList->sizeHintForColumn(0) + 2 * m_categoryList->frameWidth() + 8));

    auto button = [this](const char* name, const QString& caption, int w) {
        auto b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        b->setMinimumWidth(w);
        return b;
    };
    m_defaults = button("btn_opt16", QStringLiteral("Alapértékek"), 100);
    m_apply = button("btnapply01", QString(), 82);
    m_save = button("btnsave01", QString(), 82);
    m_close = button("btnclose1", QString(), 82);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_defaults);
    buttons->addStretch(1);
    for (QPushButton* b : {m_apply, m_save, m_close})
        buttons->addWidget(b);
    // Box layouts: a hidden category list (a single page) leaves no gap before the page.
    auto* pages = new QHBoxLayout;
    pages->addWidget(m_categories);
    pages->addWidget(m_pageFrame, 1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 2, 6, 6);
    column->addLayout(pages, 1);
    column->addLayout(buttons);

    m_helpFolder = control<QLineEdit>(this, "edtopt17");
    m_toolBarThemes = control<QComboBox>(this, "lsttbxthemes");
    m_skins = control<QComboBox>(this, "lstskins");
    m_trySkin = control<QPushButton>(this, "btn_opt30");
    m_skinnedFrame = control<QCheckBox>(this, "chk_opt81");
    m_darkMode = control<QCheckBox>(this, "chk_opt100");
    m_ownColors = control<QCheckBox>(this, "chk_opt98");
    m_backgroundColor = control<QLineEdit>(this, "edtcolor10");
    m_textColor = control<QLineEdit>(this, "edtcolor12");
    m_fixedColor = control<QLineEdit>(this, "edtcolor13");
    m_helpPlace = control<QComboBox>(this, "lstproghelpplace");
    m_fileAssoc = new FileAssocPage(control<QTableWidget>(this, "sgopt1"), control<QGroupBox>(this, "grp_opt34"), this);
}
