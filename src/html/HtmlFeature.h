#pragma once
// The HTML commands that stand outside the tag dialogs: Tidy's check of the active document
// (mi_tidycontrol) and the HTML tutorial shipped as a module (mi_openhtmlhelp).
#include <QObject>

#include "editor/contextmenu/MenuSources.h"

class ActionRegistry;
class ActiveDocument;
class QWidget;

class HtmlFeature : public QObject, public TidySource
{
    Q_OBJECT
public:
    HtmlFeature(QWidget* window, ActionRegistry& actions, ActiveDocument& document);

    // Tidy on the active document with a configuration (empty: the chosen one); its report
    // shows as a message.
    void runTidy(const QString& configuration = QString());
    // The program Tidy runs; a test may point it elsewhere.
    static QString& tidyProgram();

    // TidySource: the configurations below "Modules/Tidy" and the one chosen.
    QStringList tidyConfigurations() const override;
    QString chosenTidyConfiguration() const override;

private:
    ActionRegistry& m_actions;
    ActiveDocument& m_document;
};
