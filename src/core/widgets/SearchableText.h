#pragma once
// A text widget a dock panel's search can look through, in text indexes (UTF-16 units), for
// widgets this layer cannot name.
#include <QString>

class SearchableText
{
public:
    virtual ~SearchableText() = default;
    virtual QString searchableText() const = 0;
    // The selection's ends; both at the caret when nothing is selected.
    virtual void searchSelection(qsizetype& start, qsizetype& end) const = 0;
    virtual void selectFound(qsizetype start, qsizetype end) = 0;
    virtual void caretToEnd(bool textStart) = 0; // after a failed search
};
