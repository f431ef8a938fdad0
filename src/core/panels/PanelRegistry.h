#pragma once
// The panels of the input dialog and the pages of the program options, registered at start by
// the areas that own them (the composition root calls each area's registration). The dialog
// creates what is registered; a panel no area registered does not exist, and the commands that
// would show it say that the feature comes later.
#include <QList>
#include <QSize>
#include <QString>
#include <functional>

class InputPanel;
class InputPanelHost;
class OptionsPage;

// Where creation places a panel in the dialog.
enum class PanelPlacement { Origin, MinusTwo, ThreeZero, FormPosition };

struct PanelSpec
{
    QString name;    // "pOptions", "pHighs" ...: the panel's objectName
    QSize size;      // the dialog takes this size while the panel shows
    QString helpKey; // what openers store; empty: the previous key stays
    PanelPlacement placement = PanelPlacement::Origin;
    std::function<InputPanel*(InputPanelHost& host)> create;
};

struct OptionsPageSpec
{
    int word = 0;       // the category: words-table number of its caption, the page's Tag
    int position = 0;   // place in the category list among the program's own pages
    bool child = false; // a sub-category, indented under the one above
    std::function<OptionsPage*()> create;
};

class PanelRegistry
{
public:
    // A panel of a name already registered replaces it.
    void add(PanelSpec spec);
    void addOptionsPage(OptionsPageSpec spec);

    const PanelSpec* find(const QString& name) const; // case-insensitive; nullptr when absent
    bool contains(const QString& name) const { return find(name) != nullptr; }
    const QList<PanelSpec>& panels() const { return m_panels; } // in registration order
    const QList<OptionsPageSpec>& optionsPages() const { return m_pages; }

    // Every registration goes (the composition root at its end; tests).
    void clear();

private:
    QList<PanelSpec> m_panels;
    QList<OptionsPageSpec> m_pages;
};

namespace nrv {
// The program's one registry.
PanelRegistry& panels();
} // namespace nrv
