#include "Toolkit/Text.h"

namespace {

// Returns the text itself (shared, no copy) when the range is all of it.
QString Slice(const QString &text, qsizetype from, qsizetype count)
{
    if (from == 0 && count == text.size())
        return text;
    return text.mid(from, count);
}

template <typename Map>
QString MapEachCharacter(const QString &text, Map map)
{
    const qsizetype n = text.size();
    const QChar *s = text.constData();
    // Most texts come out unchanged: look for the first change before copying.
    qsizetype i = 0;
    for (; i < n; ++i) {
        if (s[i].isSurrogate() || map(s[i].unicode()) != s[i].unicode())
            break;
    }
    if (i == n)
        return text;
    QString out = text;
    QChar *d = out.data();
    for (; i < n; ++i) {
        if (d[i].isHighSurrogate() && i + 1 < n && d[i + 1].isLowSurrogate()) {
            const char32_t mapped = map(QChar::surrogateToUcs4(d[i], d[i + 1]));
            if (QChar::requiresSurrogates(mapped)) {
                d[i] = QChar(QChar::highSurrogate(mapped));
                d[i + 1] = QChar(QChar::lowSurrogate(mapped));
            }
            ++i;
        } else if (!d[i].isSurrogate()) {
            d[i] = QChar(char16_t(map(d[i].unicode())));
        }
    }
    return out;
}

} // namespace

int DigitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    int v;
    if (u >= u'0' && u <= u'9')
        v = u - u'0';
    else if (u >= u'a' && u <= u'f')
        v = u - u'a' + 10;
    else if (u >= u'A' && u <= u'F')
        v = u - u'A' + 10;
    else
        return -1;
    return v < base ? v : -1;
}

qsizetype GetTextLength(const QString &text)
{
    return text.size();
}

QString TakeLeftText(const QString &text, qsizetype n)
{
    if (n <= 0)
        return {};
    return Slice(text, 0, qMin(n, text.size()));
}

QString TakeRightText(const QString &text, qsizetype n)
{
    if (n <= 0)
        return {};
    n = qMin(n, text.size());
    return Slice(text, text.size() - n, n);
}

QString TakeMidText(const QString &text, qsizetype start, qsizetype length)
{
    if (start < 1)
        start = 1;
    if (length < 1 || start > text.size())
        return {};
    return Slice(text, start - 1, qMin(length, text.size() - start + 1));
}

QString TakeTextFrom(const QString &text, qsizetype start)
{
    if (start < 1)
        start = 1;
    if (start > text.size())
        return {};
    return Slice(text, start - 1, text.size() - start + 1);
}

qsizetype FindSubstring(const QString &text, const QString &part)
{
    return FindSubstringFrom(text, part, 1);
}

qsizetype FindSubstringFrom(const QString &text, const QString &part, qsizetype start)
{
    if (text.isEmpty() || part.isEmpty())
        return 0;
    if (start < 1)
        start = 1;
    if (start > text.size())
        return 0;
    return text.indexOf(part, start - 1) + 1;
}

qsizetype CountSubstring(const QString &text, const QString &part)
{
    if (text.isEmpty() || part.isEmpty())
        return 0;
    qsizetype count = 0;
    for (qsizetype at = text.indexOf(part); at >= 0; at = text.indexOf(part, at + part.size()))
        ++count;
    return count;
}

QString GetTextField(const QString &text, qsizetype k, const QString &delimiter)
{
    if (k < 1)
        return {};
    if (delimiter.isEmpty())
        return k == 1 ? text : QString();
    qsizetype from = 0;
    for (qsizetype field = 1; field < k; ++field) {
        const qsizetype at = text.indexOf(delimiter, from);
        if (at < 0)
            return {};
        from = at + delimiter.size();
    }
    qsizetype end = text.indexOf(delimiter, from);
    if (end < 0)
        end = text.size();
    return Slice(text, from, end - from);
}

QString ReplaceText(const QString &text, const QString &find, const QString &replace)
{
    return ReplaceTextWithMode(text, find, replace, 0);
}

QString ReplaceTextWithMode(const QString &text, const QString &find, const QString &replace, int mode)
{
    // Qt's replace inserts at every position for an empty find text.
    if (find.isEmpty() || text.isEmpty())
        return text;
    QString out = text; // shared; replace() copies only when it finds something
    out.replace(find, replace, mode == ReplaceModeNoCase ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return out;
}

QString ReplaceTextFrom(const QString &text, const QString &find, const QString &replace, int mode,
                        qsizetype start)
{
    if (start <= 1)
        return ReplaceTextWithMode(text, find, replace, mode);
    if (start > text.size())
        return text;
    const Qt::CaseSensitivity cs = mode == ReplaceModeNoCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    if (find.isEmpty() || text.indexOf(find, start - 1, cs) < 0)
        return text;
    return text.left(start - 1) + ReplaceTextWithMode(text.mid(start - 1), find, replace, mode);
}

QString RemoveSubstring(const QString &text, const QString &part)
{
    return ReplaceTextWithMode(text, part, QString(), 0);
}

QString TrimSpaces(const QString &text)
{
    return TrimCharacter(text, QChar(u' '));
}

QString TrimCharacter(const QString &text, QChar character)
{
    const QChar *s = text.constData();
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && s[begin] == character)
        ++begin;
    while (end > begin && s[end - 1] == character)
        --end;
    return Slice(text, begin, end - begin);
}

QString TrimCharacter(const QString &text, const QString &character)
{
    if (character.isEmpty())
        return text;
    return TrimCharacter(text, character.at(0));
}

QString MakeLowerCase(const QString &text)
{
    return MapEachCharacter(text, [](char32_t c) { return QChar::toLower(c); });
}

QString MakeUpperCase(const QString &text)
{
    return MapEachCharacter(text, [](char32_t c) { return QChar::toUpper(c); });
}

QString MakeSpaces(qsizetype n)
{
    if (n < 1)
        return {};
    return QString(n, QChar(u' '));
}

QString PadTextLeft(const QString &text, qsizetype n, QChar fill)
{
    if (n <= 0)
        return {};
    if (text.size() >= n)
        return Slice(text, 0, n);
    return QString(n - text.size(), fill) + text;
}

QString FormatInteger(qint64 value)
{
    return QString::number(value);
}

qint64 ParseInteger(const QString &text)
{
    const QChar *s = text.constData();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && (s[i] == u' ' || s[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < n && (s[i] == u'-' || s[i] == u'+')) {
        negative = s[i] == u'-';
        ++i;
    }
    int base = 10;
    if (i < n && s[i] == u'$') {
        base = 16;
        ++i;
    } else if (i < n && s[i] == u'%') {
        base = 2;
        ++i;
    }
    // Unsigned arithmetic: an overlong number wraps instead of being undefined.
    quint64 value = 0;
    for (int digit; i < n && (digit = DigitValue(s[i], base)) >= 0; ++i)
        value = value * quint64(base) + quint64(digit);
    return negative ? qint64(0 - value) : qint64(value);
}

int GetFirstCharCode(const QString &text)
{
    if (text.isEmpty())
        return 0;
    const QChar first = text.at(0);
    if (first.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate())
        return int(QChar::surrogateToUcs4(first, text.at(1)));
    return first.unicode();
}

QString MakeCharText(int code)
{
    if (code < 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return {};
    if (code <= 0xFFFF)
        return QString(QChar(char16_t(code)));
    const char32_t c = char32_t(code);
    return QString::fromUcs4(&c, 1);
}

int StringsEqual(const QString &a, const QString &b)
{
    return a == b ? 1 : 0;
}
