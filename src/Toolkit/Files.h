#pragma once
// Files read and written by lines or bytes, folder listings and paths.
// Files and listings are numbered objects (see Objects.h).
#include "Toolkit/Objects.h"

#include <QByteArray>
#include <QString>

// Text formats of ReadTextLineAs. Both decode a line as UTF-8 when its bytes
// are valid UTF-8 and as Windows-1252 otherwise, so no character is lost.
constexpr int TextFormatAnsi = 0;
constexpr int TextFormatUtf8 = 2;

ObjectNumber CreateNewFile(ObjectNumber number, const QString &name);
// A file the user keeps (an export): written as a new file beside name, which
// CloseFile puts in name's place only when all of it was written; until then,
// and after any failure, the old file stays whole. A symbolic link is
// followed (the link stays, the file it names is written); a folder, device
// or pipe is refused. What a killed writer left beside the file is removed.
ObjectNumber CreateReplacementFile(ObjectNumber number, const QString &name);
// These two open a plain file only (OpenFileReadWrite makes a new one), a
// symbolic link followed: a folder, pipe, device or socket is refused at
// once (GetFileError says which), so no open or read waits for good for a
// writer that never comes, nor reads a device without end. CreateNewFile
// refuses the same but a device, which takes what is written.
ObjectNumber OpenFileReadWrite(ObjectNumber number, const QString &name);
ObjectNumber OpenFileToRead(ObjectNumber number, const QString &name);
// 1 when every write since the file was opened reached it and it closed
// without an error (a replacement file then took its target's place); 0
// otherwise: a short write (a full disk, a file-size limit) is a failure.
int CloseFile(ObjectNumber file);
// Closes a file without keeping it: a replacement file is removed and its
// target left as it was; another file stays as written so far.
void DiscardFile(ObjectNumber file);
qint64 GetFileLength(ObjectNumber file);
// The bytes of a plain file (OpenFileToRead), read whole into bytes: false
// when it cannot be opened, is longer than most bytes (it is not read then)
// or cannot be read to its end.
bool ReadWholeFile(const QString &path, qint64 most, QByteArray &bytes);
qint64 ReadFileData(ObjectNumber file, void *memory, qint64 length);
// Writes straight through: the count is what reached the file.
qint64 WriteFileData(ObjectNumber file, const void *memory, qint64 length);
QString ReadTextLine(ObjectNumber file);
QString ReadTextLineAs(ObjectNumber file, int format);
// The same into a text whose memory is reused; false at the end of the file.
bool ReadTextLineInto(ObjectNumber file, QString &text);
// Text is gathered into blocks; a failed write shows in CloseFile.
void WriteTextLine(ObjectNumber file, const QString &text); // text + CR LF, as UTF-8
void WriteText(ObjectNumber file, const QString &text);     // as UTF-8
int IsEndOfFile(ObjectNumber file);
void SeekFilePosition(ObjectNumber file, qint64 position);

// Paths use "/"; folders end in "/".
QString GetCurrentFolder();
QString GetFileNamePart(const QString &path);
QString GetExtensionPart(const QString &path);
qint64 GetPathSize(const QString &path); // -1 nothing there, -2 a folder
// 1 when the path names a regular file itself, not a link to one (nor a
// folder, device, pipe or socket).
int IsPlainFile(const QString &path);
// The source must be a plain file (a link is followed), as for reading.
int CopyFileOver(const QString &source, const QString &destination);
// Removes a file (a link itself, not the file it names); 0 when it could
// not, GetFileError saying why.
int DeleteFilePath(const QString &path);
// A new empty file beside path (beside the file a link names), for a writer
// that names its own output file (the printer); "" when none could be made
// or path is a folder, device or pipe. Leftovers are removed as above.
QString CreateFileBeside(const QString &path);
// Renames from over to in one step (the old to is replaced; a link to is
// followed to the file it names); 1 on success.
int RenameFileOver(const QString &from, const QString &to);
// Why a file cannot be written over path ("It is a pipe, not a file");
// "" when it can.
QString WhyFileCannotBeReplaced(const QString &path);
// Why path cannot be read as a file, worded as above ("It is a pipe, not a
// file", "No such file or directory"), a link followed; "" when it is a
// plain file. Only the kind is looked at: nothing is opened.
QString WhyFileCannotBeRead(const QString &path);
// What tells one file from another, and a file from itself changed: the
// device and node (a link or another spelling of the path names the same
// file), its size and its modification time.
struct FileIdentity {
    bool valid = false; // false when the file could not be looked at
    quint64 device = 0;
    quint64 node = 0;
    qint64 size = -1;
    qint64 modifiedNs = 0;
};
// The identity of the file path names, a link followed.
FileIdentity GetFileIdentity(const QString &path);
// The identity of an open file of the toolkit.
FileIdentity GetOpenFileIdentity(ObjectNumber file);
// Both name one file (however the paths were spelled).
bool IsSameFile(const FileIdentity &a, const FileIdentity &b);
// Both name one file, and its size and modification time are unchanged.
bool IsUnchangedFile(const FileIdentity &a, const FileIdentity &b);
// A program that pauses between its writes leaves a file it is still
// writing unchanged for a while: one modified less than this long ago may
// still be in the middle of being written.
constexpr qint64 RecentChangeSeconds = 5;
// The file was modified less than RecentChangeSeconds ago by the system's
// clock (or its time lies ahead of the clock).
bool IsRecentlyChangedFile(const FileIdentity &file);
// Some process, this one included, holds the plain file path names open
// for writing. Asked of the system through a read lease, which it refuses
// while anyone has the file open for writing; where no lease may be taken
// (another user's file, a file system without leases), the processes' open
// files are looked through as far as this user may see them. False when
// nothing tells.
bool IsFileOpenForWriting(const QString &path);
// The second way alone: a process whose open files this user may see
// holds the file of the identity open for writing.
bool IsFileOpenForWritingInProcesses(const FileIdentity &file);
// The system's reason for the last failed file operation of this thread
// ("No space left on device"), for the user's report.
QString GetFileError();
// Wildcards "*" and "?" match ignoring case; "*.*" or "" lists everything.
ObjectNumber ExamineFolder(ObjectNumber number, const QString &folder, const QString &pattern);
int NextFolderEntry(ObjectNumber listing);
QString GetEntryName(ObjectNumber listing);
void FinishFolderListing(ObjectNumber listing);
