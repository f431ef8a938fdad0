#pragma once
// The main window: the frame of the program and the service object every part calls.
// Service methods stay short and forward to the classes that own the state.
#include <QMainWindow>

class QTabWidget;
class QsciScintilla;

class TfrmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    // The running main window (nullptr before it exists and after it is gone).
    static TfrmMain* instance();

    QTabWidget* Page() const { return m_page; }
    // Editor of tab `index`; -1 means the active tab. nullptr when there is none.
    QsciScintilla* Html(int index = -1) const;

    // Opens an empty document tab and returns its index.
    int NewDocumentTab();

private:
    QTabWidget* m_page = nullptr;
};
