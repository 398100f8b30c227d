#pragma once
#include <QString>

// Writes n recipes of our own in one of the XML formats the program reads:
// "mx2", "fdx", "recipeml" or "sbxml". Ingredients with headings, several
// steps, non-ASCII text, and a small picture in every hundredth recipe of
// the formats that carry pictures. Titles are unique, so none is a
// duplicate. With longField > 0 the first recipe carries one field of that
// many bytes, one element's text (a direction step, the own format's
// instructions), written piece by piece. false for another format or when
// the file cannot be written.
bool WriteXmlRecipes(const QString &fileName, const QString &format, int n, qint64 longField = 0);
