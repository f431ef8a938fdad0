#include "core/widgets/KeyCombinationEdit.h"

#include <QKeyEvent>

namespace {
QKeySequence firstCombination(const QKeySequence& keys)
{
    return keys.isEmpty() ? QKeySequence() : QKeySequence(keys[0]);
}
} // namespace

KeyCombinationEdit::KeyCombinationEdit(QWidget* parent) : QKeySequenceEdit(parent)
{
    connect(this, &QKeySequenceEdit::keySequenceChanged, this, [this](const QKeySequence& keys) {
        if (keys.count() > 1)
            setKeySequence(firstCombination(keys));
    });
}

void KeyCombinationEdit::keyPressEvent(QKeyEvent* event)
{
    QKeySequenceEdit::keyPressEvent(event);
    // A modifier alone records nothing yet; a whole combination ends the recording instead of
    // waiting for a second one. Setting the same sequence stops the recording without a signal.
    if (keySequence().count() != 1)
        return;
    setKeySequence(keySequence());
    emit keySequenceChanged(keySequence());
    emit editingFinished();
}
