#pragma once
// The program options (`pOptions`): the category list, a notebook of the pages the areas
// register, and the buttons below. Opening puts the settings into the controls; saving lets the
// pages check their fields, stores every control through the settings table and what the pages
// keep themselves, writes the settings file and tells the program what changed.
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>

#include "core/panels/InputPanel.h"
#include "core/settings/Setting.h"

class OptionsPage;
class OptionsStorage;
class PanelRegistry;
class QGroupBox;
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

    void prepareAtCreation() override;
    void prepareToShow() override;
    bool collectsSettingsOnClose() const override { return false; }
    PanelCommand enterCommand(Qt::KeyboardModifiers modifiers) const override;

signals:
    // Saved: every setting is in the grid; the main window applies what concerns it.
    void applied(bool referencesChanged);

private:
    void build(const PanelRegistry& registry);
    void connectHandlers();

    OptionsStorage& m_storage;
    QList<OptionsPage*> m_pages;

    QWidget* m_categories = nullptr;
    QListWidget* m_categoryList = nullptr;
    QGroupBox* m_pageFrame = nullptr;
    QStackedWidget* m_notebook = nullptr;
    QPushButton* m_defaults = nullptr;
    QPushButton* m_apply = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_close = nullptr;
};
