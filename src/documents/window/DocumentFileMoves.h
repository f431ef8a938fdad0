#pragma once
// What follows a file that a file command moved, renamed, copied or deleted: the open document
// of that file takes its new name (the tab, the lock file and the watch follow the document),
// and with setting 333 the history row and the reopen list keep in step. A folder that moved
// takes the documents inside it along.
#include <QString>

class DocumentWorkspace;

namespace DocumentFileMoves {
// `to` replaces `from` (a file or a folder). True when an open document followed.
bool moved(DocumentWorkspace& workspace, const QString& from, const QString& to);
// A copy takes the history row along (its highlighter, encoding and switches).
void copied(DocumentWorkspace& workspace, const QString& from, const QString& to);
// The file is gone: with setting 333 its history row is emptied and it leaves the reopen list.
void deleted(DocumentWorkspace& workspace, const QString& path);
// Whether setting 333 asks for the lists to follow (on when unset).
bool listsFollow();
// `path` with `from` (a file or a folder) replaced by `to`; empty when `path` is not `from` or
// inside it.
QString movedPath(const QString& path, const QString& from, const QString& to);
} // namespace DocumentFileMoves
