#pragma once
// The insertion routine's target while a recorded operation or a set runs: the markup of a tag
// dialog becomes the run text instead of going into the document; while a recorded operation is
// being edited again, nothing is inserted at all.
#include <QObject>

#include "core/capabilities/MarkupInsertion.h"

class OperationTextTarget : public QObject, public MarkupTarget
{
    Q_OBJECT
public:
    using QObject::QObject;
    bool takesMarkup() const override;
    void takeMarkup(const QString& code) override;
};
