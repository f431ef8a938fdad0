#pragma once
// The secondary windows the main window creates by name on first use, in creation order.
// Each owning part registers a factory for its window; until it does, a plain named window of
// the right class name stands in for it.
#include <QString>
#include <QVector>
#include <functional>

class QWidget;

struct FormRow
{
    QString name;         // lower case, compared exactly
    QString className;    // TfrmKeres ...
    QString labelAction;  // status label: cleaned caption of this action, or
    int labelWord = -1;   // ... this word of the words table, or
    QString labelText;    // ... this text
};

class FormsTable
{
public:
    using Factory = std::function<QWidget*()>;
    static const QVector<FormRow>& rows();
    static int indexOf(const QString& name);
    static void setFactory(const QString& name, Factory factory);
    static Factory factory(const QString& name);
};
