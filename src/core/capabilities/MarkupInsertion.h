#pragma once
// Where the markup of the HTML tools goes: every tool that produces code (tag dialogs,
// formatting commands, templates, wizards, the table editor, the universal menu) hands it to the
// one insertion routine, which decides the target, the selection and the caret.
#include <QString>

struct MarkupRequest
{
    QString code;
    // 0: the caret after the text; n > 0: n characters before its end; -1: just before its last
    // "<" (between an opening and a closing tag).
    int caretBack = 0;
    bool toDocument = false; // into the document even when the table's cell editor had the focus
    bool wholeText = false;  // without a selection the text replaces the whole document
    bool select = true;      // the selection rule after inserting (setting 250) applies
};

// A target tried before the document, in the order the routine was given them (the find
// window's text-to-HTML page, the browser view in edit mode, a user operation being recorded).
class MarkupTarget
{
public:
    virtual ~MarkupTarget() = default;
    // True when the markup goes here now and no further (it may also be dropped here).
    virtual bool takesMarkup() const = 0;
    virtual void takeMarkup(const QString& code) = 0;
};

class MarkupInsertion
{
public:
    virtual ~MarkupInsertion() = default;
    virtual void insertMarkup(const MarkupRequest& request) = 0;
};
