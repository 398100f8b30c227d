#include "Toolkit/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int Padding = 64;
constexpr int NotInAlphabet = -1;

int SymbolValue(char32_t c)
{
    if (c >= 'A' && c <= 'Z')
        return int(c - 'A');
    if (c >= 'a' && c <= 'z')
        return int(c - 'a') + 26;
    if (c >= '0' && c <= '9')
        return int(c - '0') + 52;
    if (c == '+' || c == '-')
        return 62;
    if (c == '/' || c == '_')
        return 63;
    if (c == '=')
        return Padding;
    return NotInAlphabet;
}

template <typename Char>
qint64 Decode(const Char *text, qint64 length, unsigned char *out, qint64 outSize)
{
    qint64 written = 0;
    int group[4];
    int filled = 0;
    for (qint64 i = 0; i < length; ++i) {
        const int v = SymbolValue(char32_t(text[i]));
        if (v == NotInAlphabet)
            continue;
        group[filled++] = v;
        if (filled < 4)
            continue;
        filled = 0;
        // A group gives 3 bytes, fewer when "=" pads it.
        int bytes = 3;
        for (int k = 0; k < 4; ++k) {
            if (group[k] == Padding) {
                bytes = k < 2 ? 0 : k - 1;
                break;
            }
        }
        const quint32 bits = quint32(group[0] & 63) << 18 | quint32(group[1] & 63) << 12
                             | quint32(group[2] & 63) << 6 | quint32(group[3] & 63);
        for (int k = 0; k < bytes; ++k) {
            if (written >= outSize)
                return written;
            out[written++] = static_cast<unsigned char>(bits >> (16 - 8 * k));
        }
    }
    return written;
}

} // namespace

void SetClipboardText(const QString &text)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

qint64 EncodeBase64(const void *source, qint64 length, void *destination, qint64 destinationSize)
{
    if (!source || !destination || length < 1 || (length + 2) / 3 * 4 > destinationSize)
        return 0;
    const auto *in = static_cast<const unsigned char *>(source);
    auto *out = static_cast<char *>(destination);
    qint64 written = 0;
    for (qint64 i = 0; i < length; i += 3) {
        const qint64 rest = length - i;
        const quint32 bits = quint32(in[i]) << 16 | (rest > 1 ? quint32(in[i + 1]) << 8 : 0)
                             | (rest > 2 ? quint32(in[i + 2]) : 0);
        out[written++] = Alphabet[bits >> 18 & 63];
        out[written++] = Alphabet[bits >> 12 & 63];
        out[written++] = rest > 1 ? Alphabet[bits >> 6 & 63] : '=';
        out[written++] = rest > 2 ? Alphabet[bits & 63] : '=';
    }
    return written;
}

QByteArray EncodeBase64(QByteArrayView source)
{
    QByteArray out((source.size() + 2) / 3 * 4, Qt::Uninitialized);
    out.resize(EncodeBase64(source.data(), source.size(), out.data(), out.size()));
    return out;
}

qint64 DecodeBase64(QStringView text, qint64 length, void *destination, qint64 destinationSize)
{
    if (!destination)
        return 0;
    return Decode(text.utf16(), qMin<qint64>(length, text.size()), static_cast<unsigned char *>(destination),
                  destinationSize);
}

qint64 DecodeBase64(QByteArrayView text, qint64 length, void *destination, qint64 destinationSize)
{
    if (!destination)
        return 0;
    return Decode(reinterpret_cast<const unsigned char *>(text.data()), qMin<qint64>(length, text.size()),
                  static_cast<unsigned char *>(destination), destinationSize);
}

QByteArray DecodeBase64(QStringView text)
{
    QByteArray out(text.size() / 4 * 3, Qt::Uninitialized);
    out.resize(DecodeBase64(text, text.size(), out.data(), out.size()));
    return out;
}

QByteArray DecodeBase64(QByteArrayView text)
{
    QByteArray out(text.size() / 4 * 3, Qt::Uninitialized);
    out.resize(DecodeBase64(text, text.size(), out.data(), out.size()));
    return out;
}
