#pragma once
#include <QString>

// Writes n recipes of our own in one of the XML formats the program reads:
// "mx2", "fdx", "recipeml" or "sbxml". Ingredients with headings, several
// steps, non-ASCII text, and a small picture in every hundredth recipe of
// the formats that carry pictures. Titles are unique, so none is a
// duplicate. With longBytes > 0 the file holds one long thing of that many
// bytes, written piece by piece, by longKind:
//   field: the first recipe carries one field, one element's text (a
//          direction step, the own format's instructions);
//   references: after the first usual recipe, a recipe with one attribute
//          value of character and entity references;
//   breaks: the same with a value of short lines ("a", CR, LF);
//   comments: after the first usual recipe, that many bytes of empty
//          comments, then one comment as long.
// false for another format or kind, or when the file cannot be written.
bool WriteXmlRecipes(const QString &fileName, const QString &format, int n, qint64 longBytes = 0,
                     const QString &longKind = QString());

// Whether kind is one of WriteXmlRecipes' long kinds.
bool IsLongXmlKind(const QString &kind);
