#pragma once
// Decoding rules at the file and XML boundaries. Inside the program text is
// QString; bytes from old 8-bit files become Unicode here and nowhere else.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

#include <memory>

// The Unicode character of one Windows-1252 byte. The five bytes the code
// page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1
// control of the same value, so no byte is ever lost.
char16_t Windows1252ToUnicode(unsigned char byte);

// The Windows-1252 byte of a character, or -1 when the code page has none.
int UnicodeToWindows1252(char32_t ch);

QString DecodeWindows1252(QByteArrayView bytes);

bool IsValidUtf8(QByteArrayView bytes);

// One line (or any run of bytes) of an old 8-bit text file: UTF-8 when its
// bytes are valid UTF-8, Windows-1252 otherwise. A UTF-8 byte-order mark at
// the start is dropped.
QString DecodeTextBytes(QByteArrayView bytes);
// The same into a text whose memory is reused from line to line.
void DecodeTextBytesInto(QString &out, QByteArrayView bytes);

// Where the line that starts at begin ends: at the first CR, LF or zero
// byte, or at end. One pass over the bytes, however the lines end.
const char *LineEnd(const char *begin, const char *end);

// Reads the lines of an import file held in memory or open as a file of the
// toolkit (Files.h), in one pass and with memory for one line (for part of
// a very long one, see SetLongestLine): a line ends
// at CR, LF, CR LF or LF CR, and at CR CR LF when the file's first line
// ends so (a CR LF file passed once more through a conversion); zero bytes are dropped from the line (and
// counted); a UTF-8 byte-order mark at the start is dropped, and a file
// starting with a UTF-16 byte-order mark is decoded from UTF-16. Every other
// line is decoded with DecodeTextBytes.
class TextLineReader {
public:
    explicit TextLineReader(QByteArrayView data) : data(data) {}
    // Reads an open file of the toolkit line by line instead, so a large
    // file is never held in memory whole.
    static TextLineReader FromFile(qintptr file);
    bool AtEnd();
    // The next line; false when nothing is left.
    bool Next(QString &line);
    // A line of more than three bytes (zero bytes aside) for each of
    // characters, so longer than characters however it decodes, is not held
    // whole: it is read past to its end and handed out as its first
    // CutLineHead bytes, decoded, followed by characters + 1 replacement
    // characters (U+FFFD), which no trimming takes away, so it stays longer
    // than characters. 0, the default: every line is held whole.
    void SetLongestLine(qsizetype characters) { longestLine = characters; }
    static constexpr qsizetype CutLineHead = 1024;
    // The 1-based number of the line last read.
    qsizetype LineNumber() const { return lineNumber; }
    // Zero bytes dropped from the lines read so far.
    qsizetype DroppedZeroBytes() const { return droppedZeroBytes; }

private:
    bool Fill();
    void Start();
    qsizetype LineEndLength(qsizetype at);
    bool TooLong(qsizetype bytes) const { return longestLine > 0 && bytes - lineZeros > 3 * longestLine; }
    void KeepCutHead(QByteArrayView bytes);

    QByteArrayView data; // the text in memory, when not reading a file
    qsizetype dataPos = 0;
    qintptr file = 0;
    bool started = false;
    bool sourceDone = false;
    int utf16 = 0; // 1 little-endian, 2 big-endian, after a byte-order mark
    QByteArray window; // bytes read and not yet handed out, from windowPos
    qsizetype windowPos = 0;
    qsizetype scanned = 0; // bytes past windowPos known to hold no line end
    qsizetype lineZeros = 0;
    QByteArray clean; // a line's bytes without its zero bytes
    std::unique_ptr<QStringDecoder> decoder;
    qsizetype lineNumber = 0;
    qsizetype droppedZeroBytes = 0;
    qsizetype longestLine = 0;
    QByteArray cutHead; // of a line too long to hold, while it is read past
    int doubledEnds = -1; // CR CR LF is one line end: 1 yes, 0 no, -1 not known before the first
};
