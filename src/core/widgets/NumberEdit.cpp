/*
 * Splits key presses into steps of the field's number and filtered typing. Step keys are handled
 * first and do not reach QLineEdit; keys that type a single printable character are filtered, and
 * the rest go to the base class.
 */
#include "core/widgets/NumberEdit.h"

#include <QKeyEvent>

NumberEdit::NumberEdit(QWidget* parent) : QLineEdit(parent)
{}

int NumberEdit::stepped(const QString& text, int step)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        return 0;
    if (step > 0)
        return value + step;
    // With step -10, 11 becomes 1 but 10 stays 10; a value of 0 or below stays too.
    return -step >= value ? value : value + step;
}

void NumberEdit::keyPressEvent(QKeyEvent* event)
{
    int step = 0;
    switch (event->key()) {
    case Qt::Key_Up:
        step = 1;
        break;
    case Qt::Key_Down:
        step = -1;
        break;
    case Qt::Key_PageUp:
        step = 10;
        break;
    case Qt::Key_PageDown:
        step = -10;
        break;
    default:
        break;
    }
    if (step != 0 && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        bool ok = false;
        // Only `ok` matters here: stepped() gives 0 for an empty text too, but an empty field has
        // to stay empty.
        text().trimmed().toInt(&ok);
        if (!ok) {
            if (!text().isEmpty())
                setText(QStringLiteral("0"));
        } else {
            setText(QString::number(stepped(text(), step)));
        }
        emit stepKeyPressed();
        return;
    }
    const QString typed = event->text();
    if (typed.size() == 1 && typed[0] >= QLatin1Char(' ')) {
        if (typed[0] == QLatin1Char(' '))
            clear();
        else if (typed[0].isDigit())
            QLineEdit::keyPressEvent(event);
        return;
    }
    QLineEdit::keyPressEvent(event);
}
