#pragma once
// The QScintilla widget inside a DocEditor: it paints the text and takes the keys and the mouse,
// and hands what the editor adds to them (key hooks, selection modes, the program's clipboard
// flags) to its editor. Only the editor control sees this class.
#include <Qsci/qsciscintilla.h>

class DocEditor;

class ScintillaView : public QsciScintilla
{
    Q_OBJECT
public:
    explicit ScintillaView(DocEditor& owner);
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

    // Sets a property of the look (`set`, read back with `get`) only when it changes: after any
    // change of look Scintilla lays out every shown line again, and a line of thousands of
    // characters costs Qt's text engine a tenth of a second.
    void setLook(unsigned int get, unsigned int set, unsigned long which, long value);

    // The editor's own versions: a bracketed undo, the clipboard with the program's flags.
    void undo() override;
    void redo() override;
    void copy() override;
    void cut() override;
    void paste() override;
    void replaceSelectedText(const QString& text) override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    QByteArray fromMimeData(const QMimeData* source, bool& rectangular) const override;
    QMimeData* toMimeData(const QByteArray& text, bool rectangular) const override;

private:
    friend class DocEditor; // runs QScintilla's own commands under its brackets
    bool runOwnCommandKey(QKeyEvent* e);
    // The bottom of the first band of `rect` to paint on its own (see paintEvent).
    int bandBottom(const QRect& rect) const;
    void keepLineSelection();
    void trimLineLeftByEnter(int line);

    DocEditor& m_owner;
    bool m_painting = false;
    bool m_stylingWanted = false;
};
