#pragma once
// A 32-bit property of an X window, for the tests that run on an X display (the ".xcb." runs):
// empty off X11 or when the window has none.
#include <QList>

#include "platform/X11Connection.h"

inline QList<quint32> x11Property32(quint32 window, const char* name)
{
    xcb_connection_t* c = x11::connection();
    if (!c)
        return {};
    const QByteArray bytes = x11::property(c, window, x11::atom(c, name), XCB_GET_PROPERTY_TYPE_ANY);
    QList<quint32> values;
    for (qsizetype at = 0; at + 4 <= bytes.size(); at += 4)
        values << *reinterpret_cast<const quint32*>(bytes.constData() + at);
    return values;
}
