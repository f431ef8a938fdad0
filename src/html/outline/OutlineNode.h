#pragma once
// One node of a document's structure tree: an element, a function, a style rule, or a language
// or group node that only gathers others.
#include <QList>
#include <QString>

struct OutlineNode
{
    QString caption;
    QString language; // empty for language and group nodes, which do nothing when activated
    QString paramDivider;
    QString paramListBegin;
    QString paramListEnd;
    QString insertTemplate; // what activating the node inserts, with its placeholders
    // The node's code in the document text: 0-based start (the tag's "<", a function's keyword,
    // a rule's selector) and length; -1 for language and group nodes.
    qint64 start = -1;
    qint64 length = -1;
    int count = 0; // members of a group node (grouped view)
    QString name;  // code nodes: the text before the parameter list
    int parent = -1;
    QList<int> children;

    bool hasCode() const { return start >= 0; }
    qint64 end() const { return start + length; }
    // What the tree shows: the caption, and a group's member count in brackets.
    QString displayText() const { return count > 0 ? caption + QStringLiteral(" [") + QString::number(count) + QLatin1Char(']') : caption; }
};
