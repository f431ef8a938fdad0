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
    // Saving, before the controls go into the settings: the page stores what the settings
    // table does not and notes what it compares with the stored values.
    virtual void save() {}
    // Saving, after every control went into the settings: the page applies what follows.
    virtual void afterStored() {}
    // The close button: false keeps the options open (the page has asked why).
    virtual bool mayClose() { return true; }
    // The category list chose this page.
    virtual void shown() {}
    // The defaults button put the defaults of this page into its controls.
    virtual void defaultsRestored() {}
    // The defaults button, for a page whose defaults are more than its controls' values: true
    // when the page restored them itself (the controls then keep what they show).
    virtual bool restoreOwnDefaults() { return false; }
    // The options dialog closed, saved or not.
    virtual void closed() {}
    // Before saving: a change here takes effect at the next start (the options say so once).
    virtual bool needsRestart() const { return false; }
};
