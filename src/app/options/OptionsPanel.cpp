// The program options panel: the category list, the notebook of the pages and the buttons
// below. The areas register their pages, each built from the declaration of the settings it
// shows.
#include "app/options/OptionsPanel.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <algorithm>

#include "core/TextTables.h"
#include "core/panels/ControlTags.h"
#include "core/panels/OptionsPage.h"
#include "core/panels/PanelRegistry.h"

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

    // The pages in the order of their categories.
    struct Entry
    {
        int position;
        bool child;
        int word;
        QWidget* page;
    };
    QList<Entry> entries;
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
}
