#pragma once
// The advanced find: its query, built from the choices of window 4.
#include <QString>
#include <QStringList>
#include <QtGlobal>

// What the find form shows when Find is pressed.
struct AdvancedFindChoices {
    QString searchType;     // a row of SearchTypeTable
    qint64 field = 0;       // row of FieldNameTable, 0 "All fields"
    QString text;           // the search text as typed
    qint64 sort = 0;        // row of FieldNameTable without "All fields"
    bool ascending = false; // option 154
    bool descending = false; // option 155
    bool limited = false;   // check box 156
    qint64 limit = 500;     // the spin box's number
    bool orItems = false;   // option 149
    bool andItems = false;  // option 150
};

// The statement with one "?" per value; the values in their order.
struct AdvancedFindQuery {
    QString sql;
    QStringList values;
};

// Every text from the user is bound, so quotes and SQL in it stay text; in
// the LIKE types "%" and "_" are wildcards, as in every other search.
AdvancedFindQuery BuildAdvancedFindQuery(const AdvancedFindChoices &choices);

// Opens window 4 filled with the find options.
void FindRecipe();
// Lists the recipes the form asks for in the recipe list.
void FindRecipesAdvanced();
