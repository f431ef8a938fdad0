#pragma once
// The program's interface in another language: the translation editor's window ("frmtranslate")
// in the window table and its command (mi_programtranslate). The program's windows, which the
// editor collects from and applies to, come from the composition.
#include <QObject>

class ActionRegistry;
class TranslationTargets;
class WindowTable;

class InterfaceTranslation : public QObject
{
    Q_OBJECT
public:
    static const QString& windowName();

    InterfaceTranslation(ActionRegistry& actions, WindowTable& windows, TranslationTargets& targets, QObject* parent);

    // Makes every window so that its texts are collected, then shows the translation editor.
    void openEditor();

private:
    WindowTable& m_windows;
};
