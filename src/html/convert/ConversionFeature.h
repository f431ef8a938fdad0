#pragma once
// The conversion commands (mi_html2text, mi_rtf2html, mi_text2html, mi_exportcode): each opens
// the conversion window on its mode. While the window's text-to-HTML page has a tag dialog pick
// attributes, the markup of that dialog comes here instead of into the document.
#include <QObject>
#include <QPointer>

#include "core/capabilities/MarkupInsertion.h"
#include "html/convert/ConversionWindow.h"

class ActionRegistry;

class ConversionFeature : public QObject, public MarkupTarget
{
    Q_OBJECT
public:
    ConversionFeature(QWidget* window, ActionRegistry& actions, ConversionWindow::Services services);

    void open(ConversionWindow::Mode mode);
    // Files dropped onto the window for a conversion: into the source list, then the mode opens.
    void openWithFiles(ConversionWindow::Mode mode, const QStringList& files);
    // Made on first use.
    ConversionWindow* window();

    // MarkupTarget: only while an attribute pick is under way.
    bool takesMarkup() const override { return m_picking; }
    void takeMarkup(const QString& code) override;
signals:
    // The conversion window asks a tag dialog to pick the attributes of `tag`; its code comes
    // back as markup while the pick runs.
    void attributesWanted(const QString& tag);

public:
    // The attribute text of a tag dialog's code: its first tag without an address, final
    // blanks, "/" and ">" cut, then what follows the tag name (all of it when it has no blank).
    static QString attributesOf(const QString& code);

private:
    void open(ConversionWindow::Mode mode, bool droppedFiles);

    QWidget* m_parent;
    ActionRegistry& m_actions;
    ConversionWindow::Services m_services;
    QPointer<ConversionWindow> m_window;
    bool m_picking = false;
};
