#pragma once
// Damages a database file the way a failing disk does: some pages in the
// middle of the file are overwritten with junk, everything else is left as
// it was.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace TestSupport {

// Overwrites count pages from the page at fraction (0 to 1) of the file.
// The file change counter is moved on, so a connection holding the pages in
// its cache reads them again. False when the file could not be changed.
inline bool DamagePages(const QString &path, double fraction, int count)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    const QByteArray header = file.read(100);
    if (header.size() < 100)
        return false;
    const int sizeField = (quint8(header[16]) << 8) | quint8(header[17]);
    const qint64 pageSize = sizeField == 1 ? 65536 : sizeField;
    const qint64 pages = file.size() / pageSize;
    const qint64 first = qMax<qint64>(1, qint64(pages * fraction));
    if (pageSize < 512 || first + count > pages)
        return false;
    const QByteArray junk(pageSize * count, char(0xEE));
    if (!file.seek(first * pageSize) || file.write(junk) != junk.size())
        return false;
    quint32 counter = (quint32(quint8(header[24])) << 24) | (quint32(quint8(header[25])) << 16) |
                      (quint32(quint8(header[26])) << 8) | quint32(quint8(header[27]));
    ++counter;
    QByteArray bytes(4, 0);
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((counter >> (24 - 8 * i)) & 0xFF);
    // The change counter, and the number it makes the page count valid for.
    return file.seek(24) && file.write(bytes) == 4 && file.seek(92) && file.write(bytes) == 4;
}

} // namespace TestSupport
