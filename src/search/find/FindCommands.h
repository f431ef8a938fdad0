#pragma once
// The main window's find, replace, go-to and tips commands: they make the find window on first
// use through the window table and show it on the right panel. The composition root connects
// the commands' actions to the slots here.
#include <QObject>
#include <QPointer>

class ActiveDocument;
class FindWindow;
class QAction;
class WindowTable;

class FindCommands : public QObject
{
    Q_OBJECT
public:
    FindCommands(WindowTable& windows, ActiveDocument& document, QObject* parent = nullptr);

    // The find window, made when missing; nullptr when it could not be made.
    FindWindow* window();
    // The window when it was made already.
    FindWindow* existingWindow() const;

    void find();
    void replace();
    void goTo(const QString& caption);
    void tips(const QString& caption);
    // Find with a preset text (from the caret, or from the beginning).
    void findText(const QString& text, bool fromStart);
    // A pattern file saved from the editor: the pattern menu is filled again.
    void fileSaved(const QString& path);

private:
    bool prepareEditor();

    WindowTable& m_windows;
    ActiveDocument& m_document;
};
