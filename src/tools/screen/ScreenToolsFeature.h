#pragma once
// The screen tools' commands: the image-conversion window with its screen video page
// (mi_imageconvert, mi_videocreate, mi_htmltojpg), the on-screen ruler (mi_ruler) and the colour picker (mi_colorpick), which also serves the
// colour buttons of other dialogs.
#include <QObject>
#include <QPointer>
#include <QStringList>

#include "core/commands/CommandId.h"

class ActionRegistry;
class ActiveDocument;
class ColourPickerDialog;
class ContextMenuHost;
class ImageConvertWindow;
class MarkupInsertion;
class PageSnapshot;
class RulerWindow;
class QWidget;

class ScreenToolsFeature : public QObject
{
    Q_OBJECT
public:
    // `markup` may be null: the code then replaces the editor's selection.
    ScreenToolsFeature(QWidget* window, ActionRegistry& actions, ActiveDocument& document, MarkupInsertion* markup);
    ~ScreenToolsFeature() override;
    // The colour button's drop-down (kind 6) with its colour-picker item.
    void contributeMenus(ContextMenuHost& menus);

    // The picker for a colour: `insert` puts the code at the caret on OK. The picked code, or
    // empty when cancelled.
    QString pickColour(bool insert, const QString& preset = QString());
    ImageConvertWindow* imageWindow();
    // The pages "Weblap mentése képként" pictures (null: none can be).
    void setPageSnapshot(PageSnapshot* pages);
    // mi_htmltojpg: the image window on the browser source, or m[131] without a loaded page.
    void savePageAsImage();

    // The picker's state a workspace keeps: the next own-colour slot to overwrite ("0".."15",
    // anything else gives 0) and the "add to my colours" box ("1" is on, anything else off).
    void restorePickerState(const QString& slot, const QString& add);
    int nextColourSlot() const { return m_nextSlot; }
    bool addsToOwnColours() const { return m_addToOwnColours; }

private:
    void openImageWindow(ActionId command);
    void toggleRuler();
    void insertCode(const QString& code);

    QWidget* m_window;
    ActionRegistry& m_actions;
    ActiveDocument& m_document;
    MarkupInsertion* m_markup;
    PageSnapshot* m_pages = nullptr;
    QPointer<ImageConvertWindow> m_imageWindow;
    QPointer<RulerWindow> m_ruler;
    int m_nextSlot = 0;
    bool m_addToOwnColours = true;
};
