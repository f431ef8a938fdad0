// The one precompiled header of every area and test program. It holds only the headers that a
// large share of the files include (count them again before adding one): every file still
// includes what it uses itself, and a build without precompiled headers must work.
// Project headers never go here: a change to one would rebuild everything.
#pragma once
#ifdef __cplusplus
#include <functional>
#include <memory>

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QDialog>
#include <QLabel>
#include <QWidget>
#endif
