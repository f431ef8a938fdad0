#pragma once
// A page of the program options that an area contributes (the test programs of the preview,
// ...). The options panel puts it into its notebook under its category and calls the hooks in
// the order of opening and saving; the page's controls that the settings table names go in and
// out with the others.
#include <QWidget>

class OptionsPage : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Once, after the settings are in the controls: lists, texts and the controls' handlers.
    virtual void prepareAtCreation() {}
    // The options open: the page fills what the settings table does not.
    virtual void load() {}
    // Each time the dialog shows.
    virtual void prepareToShow() {}
    // Before anything is stored: false stops the save (the page has said why).
    virtual bool validate() { return true; }
    // Saving: the page stores what the settings table does not.
    virtual void save() {}
    // The close button: false keeps the options open (the page has asked why).
    virtual bool mayClose() { return true; }
    // The category list chose this page.
    virtual void shown() {}
    // The defaults button put the defaults of this page into its controls.
    virtual void defaultsRestored() {}
    // Before saving: a change here takes effect at the next start (the options say so once).
    virtual bool needsRestart() const { return false; }
};
