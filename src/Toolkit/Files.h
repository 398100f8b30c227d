#pragma once
// Files read and written by lines or bytes, folder listings and paths.
// Files and listings are numbered objects (see Objects.h).
#include "Toolkit/Objects.h"

#include <QByteArray>
#include <QString>

#include <functional>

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
// file), its size and its modification time (whole seconds since 1970 and
// the nanoseconds past them, kept apart so no date overflows).
struct FileIdentity {
    bool valid = false; // false when the file could not be looked at
    quint64 device = 0;
    quint64 node = 0;
    qint64 size = -1;
    qint64 modifiedSeconds = 0;
    qint64 modifiedNanoseconds = 0;
};
// The identity of the file path names, a link followed.
FileIdentity GetFileIdentity(const QString &path);
// The identity of an open file of the toolkit.
FileIdentity GetOpenFileIdentity(ObjectNumber file);
// Both name one file (however the paths were spelled).
bool IsSameFile(const FileIdentity &a, const FileIdentity &b);
// Both name one file, and its size and modification time are unchanged.
bool IsUnchangedFile(const FileIdentity &a, const FileIdentity &b);

// Whether another program may still be writing a file (FileWriters.cpp).
//
// A program that pauses between its writes leaves a file it is still
// writing unchanged for a while: one modified less than this long ago may
// still be in the middle of being written.
constexpr qint64 RecentChangeSeconds = 5;
// A file dated up to this far ahead of the clock was most likely written
// just now (a file server's clock a little ahead); one dated further ahead
// tells nothing of when it was last written.
constexpr qint64 AheadOfClockSeconds = 5;
enum class FileAge {
    Settled,      // modified at least RecentChangeSeconds ago
    Recent,       // modified less than that ago, or a little ahead of the clock
    AheadOfClock, // dated more than AheadOfClockSeconds ahead of the clock
};
// The file's age by the system's clock; Settled for an invalid identity.
FileAge GetFileAge(const FileIdentity &file);
// The same at the given time (seconds since 1970 and nanoseconds).
FileAge GetFileAgeAt(const FileIdentity &file, qint64 nowSeconds, qint64 nowNanoseconds);
enum class FileWriters {
    None,      // no process holds it open for writing, as far as can be seen
    Writing,   // some process, this one included, holds it open for writing
    OtherUser, // another user's file, and that user's processes are hidden
    Unknown,   // the check itself failed (no descriptor or memory left):
               // GetFileError says why
};
// Who may still write the plain file path names. Asked of the system
// through a read lease, which it refuses while anyone has the file open for
// writing; where the lease tells nothing (a file system without leases, a
// network file system, which refuses a lease whenever the server has not
// handed one over, another user's file, whose lease needs its owner), the
// processes' open files are looked through as far as this user may see
// them. A writer on another computer is never seen. None for anything but
// a plain file.
FileWriters CheckFileWriters(const QString &path);
// The second way alone: None, Writing or Unknown, for the processes whose
// open files this user may see.
FileWriters CheckFileWritersInProcesses(const FileIdentity &file);
// The steps of CheckFileWriters a test may answer in place of the system.
enum class WriterCheckStep {
    FileSystemType, // the answer is the file system's type (statfs f_type)
    LeaseOpen,      // the others' answer is the error (errno) the step fails with:
    Lease,          //   opening the file for the lease, the lease itself,
    ProcessList,    //   opening /proc,
    ProcessFiles,   //   opening any process's open files
};
// For tests: answer(step, path of the file checked) replaces the system's
// answer unless it gives 0. An empty function gives every step back.
void SetWriterCheckForTests(std::function<long(WriterCheckStep, const QString &)> answer);

// The system's reason for the last failed file operation of this thread
// ("No space left on device"), for the user's report.
QString GetFileError();
// Wildcards "*" and "?" match ignoring case; "*.*" or "" lists everything.
ObjectNumber ExamineFolder(ObjectNumber number, const QString &folder, const QString &pattern);
int NextFolderEntry(ObjectNumber listing);
QString GetEntryName(ObjectNumber listing);
void FinishFolderListing(ObjectNumber listing);
