#include "Modules/Generic/Generic.h"

QString OneLineText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        switch (c.unicode()) {
        case u'\r':
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i; // CR LF is one line break
            [[fallthrough]];
        case u'\n':
        case u'\v':
        case u'\f':
        case 0x85:
        case 0x2028:
        case 0x2029:
            out += u' ';
            break;
        default:
            out += c;
        }
    }
    return out;
}
