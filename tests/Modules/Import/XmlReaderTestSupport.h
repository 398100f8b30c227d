#pragma once
// What the XML reader tests share: a run that also keeps the pictures the
// reader hands over, by name.
#include "ReaderTestSupport.h"

#include <QMap>

namespace ReaderTestSupport {

struct XmlReadResult : ReadResult {
    QMap<QString, QByteArray> pictures;
};

inline XmlReadResult ReadXmlWith(int pattern, QByteArrayView bytes)
{
    XmlReadResult r;
    r.report.holdPicture = [&](const QString &name, const QByteArray &data) {
        r.pictures.insert(name, data);
        return name;
    };
    ReadImportBytes(ImportPatterns[pattern], bytes, [&](RecipeRecordType &recipe) { r.recipes << recipe; }, r.report);
    return r;
}

} // namespace ReaderTestSupport
