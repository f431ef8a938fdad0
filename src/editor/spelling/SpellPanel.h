#pragma once
// The spelling page `pSpell`: the dictionary folder (setting 30, kept relative to the data
// folder) and the dictionaries found there and in the system's folders, one check list per
// kind with at most one ticked. The spelling library is linked into the program, so its path
// (setting 29) is only shown.
#include "core/panels/InputPanel.h"
#include "editor/spelling/SpellService.h"

class PanelRegistry;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

class SpellPanel : public InputPanel
{
    Q_OBJECT
public:
    SpellPanel(InputPanelHost& host, SpellService& spelling);

    void prepareAtCreation() override;

    // The opener: the chosen dictionaries are loaded (a missing folder is said), the lists
    // filled when empty, and the page shown modally under `caption` (the command that opened it).
    void run(const QString& caption);
    // `btn_spell1`: reads the folder of the edit and refills both lists.
    void loadFolder();
    // The folder of the edit as a full path.
    QString folder() const;

    QListWidget* spellList() const { return m_spellList; }
    QListWidget* hyphenList() const { return m_hyphenList; }
    QLineEdit* folderEdit() const { return m_folder; }

private:
    void refillLists();
    void ticked(QListWidgetItem* item, SpellService::Kind kind);
    void chooseFolder();

    SpellService& m_spelling;
    QLineEdit* m_library = nullptr;
    QLineEdit* m_folder = nullptr;
    QListWidget* m_spellList = nullptr;
    QListWidget* m_hyphenList = nullptr;
};

void registerSpellPanel(PanelRegistry& registry, SpellService& spelling);
