#pragma once
// Files read and written by lines or bytes, folder listings and paths.
// Files and listings are numbered objects (see Objects.h).
#include "Toolkit/Objects.h"

#include <QString>

// Text formats of ReadTextLineAs. Both decode a line as UTF-8 when its bytes
// are valid UTF-8 and as Windows-1252 otherwise, so no character is lost.
constexpr int TextFormatAnsi = 0;
constexpr int TextFormatUtf8 = 2;

ObjectNumber CreateNewFile(ObjectNumber number, const QString &name);
ObjectNumber OpenFileReadWrite(ObjectNumber number, const QString &name);
ObjectNumber OpenFileToRead(ObjectNumber number, const QString &name);
void CloseFile(ObjectNumber file);
qint64 GetFileLength(ObjectNumber file);
qint64 ReadFileData(ObjectNumber file, void *memory, qint64 length);
qint64 WriteFileData(ObjectNumber file, const void *memory, qint64 length);
QString ReadTextLine(ObjectNumber file);
QString ReadTextLineAs(ObjectNumber file, int format);
// The same into a text whose memory is reused; false at the end of the file.
bool ReadTextLineInto(ObjectNumber file, QString &text);
void WriteTextLine(ObjectNumber file, const QString &text); // text + CR LF, as UTF-8
void WriteText(ObjectNumber file, const QString &text);     // as UTF-8
int IsEndOfFile(ObjectNumber file);
void SeekFilePosition(ObjectNumber file, qint64 position);

// Paths use "/"; folders end in "/".
QString GetCurrentFolder();
QString GetFileNamePart(const QString &path);
QString GetExtensionPart(const QString &path);
qint64 GetPathSize(const QString &path); // -1 nothing there, -2 a folder
int CopyFileOver(const QString &source, const QString &destination);
int DeleteFilePath(const QString &path);
// Wildcards "*" and "?" match ignoring case; "*.*" or "" lists everything.
ObjectNumber ExamineFolder(ObjectNumber number, const QString &folder, const QString &pattern);
int NextFolderEntry(ObjectNumber listing);
QString GetEntryName(ObjectNumber listing);
void FinishFolderListing(ObjectNumber listing);
