#pragma once
// The QScintilla widget inside a DocEditor: it paints the text and takes the keys and the mouse,
// with what the editor adds to them (key hooks, selection modes, the program's clipboard flags,
// undo and notices kept back while a run of changes lasts). Only the editor control sees this
// class.
#include <QList>
#include <Qsci/qsciscintilla.h>

#include "editor/control/SelectionMode.h"

class DocEditor;
class IEditorKeyHook;

class ScintillaView : public QsciScintilla
{
    Q_OBJECT
public:
    ScintillaView(DocEditor& owner, QWidget* parent);
    DocEditor& owner() const { return m_owner; }
    // Inside a paint, styling far above what is shown may wait for the window's idle time;
    // styling the editor's own code asks for (to read the styles) never waits.
    bool stylingMayWait() const { return m_painting && !m_stylingWanted; }
    // Runs `style` with every styling it asks for done at once.
    template <typename Style> void styleNow(Style style)
    {
        const bool was = m_stylingWanted;
        m_stylingWanted = true;
        style();
        m_stylingWanted = was;
    }

    // A paint on the screen goes on to the next band of long lines while it has taken less than
    // this; the rest waits for the window's next turn, so that a page of long lines never holds
    // the window for long.
    static int paintBudgetMs;

    // Sets a property of the look (`set`, read back with `get`) only when it changes: after any
    // change of look Scintilla lays out every shown line again, and a line of thousands of
    // characters costs Qt's text engine a tenth of a second.
    void setLook(unsigned int get, unsigned int set, unsigned long which, long value);

    // The editor's own versions: an undo reported as one change, the clipboard with the
    // program's flags, a replacement that fills virtual space.
    void undo() override;
    void redo() override;
    void copy() override;
    void cut() override;
    void paste() override;
    void replaceSelectedText(const QString& text) override;

    // QScintilla reports every change to the accessibility layer with a count of characters from
    // the start of the text, which makes each edit cost the length of the document. While
    // notices are held changes go unreported; the outermost release reports them as one.
    void holdNotices();
    void releaseNotices();
    // The editor's update bracket: one undo group and no repaint until the outermost end;
    // changes inside it are reported once, at its end.
    void beginUpdate();
    void endUpdate();
    bool updating() const { return m_updateDepth > 0; }

    // Scintilla only knows "saved here": a command may mark the view's text modified until the
    // next save.
    bool modifiedMark() const { return m_modifiedMark; }
    void setModifiedMark(bool on);

    SelectionMode selectionMode() const { return m_selectionMode; }
    void setSelectionMode(SelectionMode mode) { m_selectionMode = mode; }
    // The line end a line-mode selection ends with ("" in other modes).
    QString lineSelectionEnd() const;

    const QList<IEditorKeyHook*>& keyHooks() const { return m_keyHooks; }
    void addKeyHook(IEditorKeyHook* hook);
    void removeKeyHook(IEditorKeyHook* hook);

signals:
    // Changes made while notices were held, reported once.
    void changedQuietly();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    QByteArray fromMimeData(const QMimeData* source, bool& rectangular) const override;
    QMimeData* toMimeData(const QByteArray& text, bool rectangular) const override;

private:
    bool runOwnCommandKey(QKeyEvent* e);
    // The bottom of the first band of `rect` to paint on its own (see paintEvent).
    int bandBottom(const QRect& rect) const;
    void keepLineSelection();

    DocEditor& m_owner;
    QList<IEditorKeyHook*> m_keyHooks;
    SelectionMode m_selectionMode = SelectionMode::Normal;
    int m_holdDepth = 0;
    int m_updateDepth = 0;
    bool m_modifiedMark = false;
    bool m_painting = false;
    bool m_stylingWanted = false;
};
