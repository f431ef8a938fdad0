#pragma once
// A panel whose contents are made when first shown or first needed (MadeOnFirstShow).
#include <QWidget>

#include "core/widgets/MadeOnFirstShow.h"

// A subclass makes its contents in makeContents() and adds them to its own layout.
class LazyWidget : public MadeOnFirstShow<QWidget>
{
    Q_OBJECT
public:
    explicit LazyWidget(QWidget* parent = nullptr) : MadeOnFirstShow<QWidget>(parent) {}
};
