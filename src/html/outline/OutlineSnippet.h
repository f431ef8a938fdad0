#pragma once
// What activating a node of the structure tree inserts in the document: a style rule gives
// `class="name"` with its class name, a function gives a call with empty arguments, from the
// language's insert template.
#include <QString>

struct OutlineNode;

struct OutlineSnippet
{
    QString text;         // empty: the node inserts nothing
    int caretOffset = -1; // where the caret goes in `text`; -1 after it

    static OutlineSnippet forNode(const OutlineNode& node);
    // The class a rule's selector names: its last ".name" (after the last "#" or ">"), without
    // pseudo-classes: ".menu a:hover" gives "menu", "div > p.note" gives "note".
    static QString className(const QString& selector);
};
