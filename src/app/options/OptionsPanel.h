#pragma once
// The program options (`pOptions`): the category list, a notebook of the program's own pages and
// the pages other areas register, and the buttons below. Opening puts the settings into the
// controls; saving checks the numbers, stores every control through the settings table and
// what the table does not hold, writes the settings file and tells the program what changed.
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>

#include "core/panels/InputPanel.h"
#include "core/settings/Setting.h"

class FileAssocPage;
class OptionsPage;
class OptionsStorage;
class PanelRegistry;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;

class OptionsPanel : public InputPanel
{
    Q_OBJECT
public:
    OptionsPanel(InputPanelHost& host, const PanelRegistry& registry, OptionsStorage& storage);
    ~OptionsPanel() override;

    // Without the modal run: the options at the category of word number
    // `word` (0 keeps the last one); `singlePage` hides the category list. `commandCaption` is
    // the options command's caption, which the window title repeats.
    bool open(int word, bool singlePage, const QString& commandCaption);
    // After the modal run: the layout back, and what the buttons asked for.
    void afterClosed(bool singlePage);

    // Validates and saves; `sender` btnsave01 closes afterwards. False when a check stopped it.
    bool save(QObject* sender);
    // The close button: pages may keep the options open.
    void closeOptions();
    // The defaults of the shown page.
    void resetPage();
    void showCategory();

    FileAssocPage& fileAssociationPage() { return *m_fileAssoc; }
    // Refills the skin list from the "Skins" folder of the data folder.
    void refillSkins();
    // Applies the chosen skin until the options close.
    void trySkin();

    void prepareAtCreation() override;
    void prepareToShow() override;
    bool collectsSettingsOnClose() const override { return false; }
    PanelCommand enterCommand(Qt::KeyboardModifiers modifiers) const override;

signals:
    // Saved: every setting is in the grid; the main window applies what concerns it.
    void applied(bool referencesChanged);
    // The skin (reloaded from its file) or only the colours and fonts of the windows change.
    void skinRepaintRequested(bool loadSkin);
    // The help or reference folder changed while the options were open.
    void referenceFolderChanged();

private:
    void build(const PanelRegistry& registry);
    void connectHandlers();
    void pickFolder(QLineEdit* edit);

    OptionsStorage& m_storage;
    QList<OptionsPage*> m_pages; // the areas' pages
    FileAssocPage* m_fileAssoc = nullptr;
    QString m_helpFolderAtOpen;

    QWidget* m_categories = nullptr;
    QListWidget* m_categoryList = nullptr;
    QGroupBox* m_pageFrame = nullptr;
    QStackedWidget* m_notebook = nullptr;
    QPushButton* m_defaults = nullptr;
    QPushButton* m_apply = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_close = nullptr;
    QLineEdit* m_helpFolder = nullptr;
    QComboBox* m_toolBarThemes = nullptr;
    QComboBox* m_skins = nullptr;
    QPushButton* m_trySkin = nullptr;
    QCheckBox* m_skinnedFrame = nullptr;
    QCheckBox* m_darkMode = nullptr;
    QCheckBox* m_ownColors = nullptr;
    QLineEdit* m_backgroundColor = nullptr;
    QLineEdit* m_textColor = nullptr;
    QLineEdit* m_fixedColor = nullptr;
    QComboBox* m_helpPlace = nullptr;
};
