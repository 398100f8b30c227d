#pragma once
// The clipboard and Base64 coding of pictures held in text.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Replaces the clipboard's text; does nothing without a GUI application.
void SetClipboardText(const QString &text);

// Standard alphabet, "=" padding, no line breaks. Gives the bytes written,
// 0 when length is below 1 or the destination cannot hold 4 characters for
// every started group of 3 bytes.
qint64 EncodeBase64(const void *source, qint64 length, void *destination, qint64 destinationSize);
QByteArray EncodeBase64(QByteArrayView source);

// Decodes the first length characters of text and gives the bytes written.
// Characters outside the alphabet (blanks, line ends, any other) are skipped;
// "-" and "_" stand for "+" and "/"; the text is read in groups of four and
// a shorter tail is ignored. Nothing is written past destinationSize.
qint64 DecodeBase64(QStringView text, qint64 length, void *destination, qint64 destinationSize);
qint64 DecodeBase64(QByteArrayView text, qint64 length, void *destination, qint64 destinationSize);
QByteArray DecodeBase64(QStringView text);
QByteArray DecodeBase64(QByteArrayView text);
