#pragma once
// The screen tools' commands: the image-conversion window with its screen video page
// (mi_imageconvert, mi_videocreate), the on-screen ruler (mi_ruler) and the colour picker (mi_colorpick), which also serves the
// colour buttons of other dialogs.
#include <QObject>
#include <QPointer>
#include <QStringList>

class ActionRegistry;
class ActiveDocument;
class ColourPickerDialog;
class ImageConvertWindow;
class MarkupInsertion;
class RulerWindow;
class QWidget;

class ScreenToolsFeature : public QObject
{
    Q_OBJECT
public:
    // `markup` may be null: the code then replaces the editor's selection.
    ScreenToolsFeature(QWidget* window, ActionRegistry& actions, ActiveDocument& document, MarkupInsertion* markup);
    ~ScreenToolsFeature() override;

    // The picker for a colour: `insert` puts the code at the caret on OK. The picked code, or
    // empty when cancelled.
    QString pickColour(bool insert, const QString& preset = QString());
    ImageConvertWindow* imageWindow();

private:
    void openImageWindow(const char* command);
    void toggleRuler();
    void insertCode(const QString& code);

    QWidget* m_window;
    ActionRegistry& m_actions;
    ActiveDocument& m_document;
    MarkupInsertion* m_markup;
    QPointer<ImageConvertWindow> m_imageWindow;
    QPointer<RulerWindow> m_ruler;
    int m_nextSlot = 0;
    bool m_addToOwnColours = true;
};
