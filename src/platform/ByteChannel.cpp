/*
 * Keeps an error's text from being blank and holds the UTF-8 bytes what() returns.
 */
#include "ByteChannel.h"

#include <utility>

RemoteError::RemoteError(QString message, Kind kind)
    : m_message(message.trimmed().isEmpty() ? QStringLiteral("Ismeretlen hiba") : std::move(message)),
      m_utf8(m_message.toUtf8()),
      m_kind(kind)
{}
