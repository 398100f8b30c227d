#pragma once
// A streamed document's elements as a list of texts, for comparing a
// document read with a value limit and without one.
#include "Toolkit/Xml.h"

#include <QStringList>

// Every element with its line, attributes and text; a value or text past
// the limit arrives marked with "\x01" before its start.
struct XmlCutLog : XmlStreamHandler {
    qint64 limit = -1;
    QStringList seen;
    qint64 LongestValue(const QString &) const override { return limit; }
    QString TooLongValue(const QString &, const QString &start) const override { return "\x01" + start; }
    void StartElement(const QString &name, const XmlAttributeList &attributes) override
    {
        seen << QString("%1 <%2").arg(line).arg(name);
        for (const auto &[n, v] : attributes)
            seen << n + "=" + v;
    }
    void EndElement(const QString &name, const QString &text) override
    {
        seen << QString("%1 </%2 %3").arg(line).arg(name, text);
    }
};
