#pragma once
// Recipes put straight into the database and the recipe list read back,
// for program-level tests of the commands that work on the list.
#include "ProgramSupport.h"

#include "SkilletBinder_Constants.h"
#include "Toolkit/Database.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/GadgetsInternal.h"
#include "Toolkit/Pictures.h"

#include <QImage>
#include <QTreeView>

#include <gtest/gtest.h>

namespace TestSupport {

struct StoredRecipe {
    QString title;
    QString favourite = "0";
    QString deleted = "0";
    QString ingredients;
    QString instructions;
    QString picture;
    QString categories;
    QString lastUpdate = "2013-02-24";
};

// The new recipe's record number.
inline QString InsertRecipe(const StoredRecipe &r)
{
    EXPECT_TRUE(RunDatabaseUpdateWithValues(
        RecipeDatabase,
        "INSERT INTO Recipes(Version, Owner, Title, Categories, Serves, Source, Ingredients, Instructions, "
        "PictureName, LastUpdate, Favourite, Deleted) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {"1.0", "Ann", r.title, r.categories, "4", "Book", r.ingredients, r.instructions, r.picture, r.lastUpdate,
         r.favourite, r.deleted}))
        << GetDatabaseError().toStdString();
    return GetLastInsertRowId(RecipeDatabase);
}

inline QString StoredColumn(const QString &column, const QString &record)
{
    QString value = "<none>";
    if (RunDatabaseQueryWithValues(RecipeDatabase, "SELECT " + column + " FROM Recipes WHERE Record = ?",
                                   {record})) {
        if (FetchNextRow(RecipeDatabase))
            value = GetColumnText(RecipeDatabase, 0);
        EndDatabaseQuery(RecipeDatabase);
    }
    return value;
}

// Applies every load and dispatches what follows, until all is quiet.
inline void Settle(ProgramRun &run)
{
    do {
        WaitForRecipeListLoad();
        run.Pump();
    } while (RecipeListLoadRunning());
}

// Lists every recipe of the display mode: titles starting with nothing.
inline void ListAll(ProgramRun &run)
{
    SetGadgetState(QuickSearchType, 7);
    SetGadgetText(QuickSearchText, QString());
    run.Send(MenuEvent, MainWindow, 0, QuickSearchShortcut);
    Settle(run);
}

inline int RowOfTitle(const QString &title)
{
    for (int r = 0; r < CountGadgetItems(RecipeList); ++r)
        if (GetGadgetItemText(RecipeList, r, 0) == title)
            return r;
    return -1;
}

inline void SelectTitle(ProgramRun &run, const QString &title)
{
    SetGadgetState(RecipeList, RowOfTitle(title));
    run.Pump();
}

inline QStringList ListTitles()
{
    QStringList titles;
    for (int r = 0; r < CountGadgetItems(RecipeList); ++r)
        titles << GetGadgetItemText(RecipeList, r, 0);
    return titles;
}

// Which of the three recipe icons the row shows; 0 for none of them.
inline int IconOfListRow(int row)
{
    auto *list = qobject_cast<QTreeView *>(GetGadgetHandle(RecipeList));
    const QModelIndex item = list ? list->model()->index(row, 0) : QModelIndex();
    if (!item.isValid())
        return 0;
    const QImage shown = qvariant_cast<QIcon>(item.data(Qt::DecorationRole))
                             .pixmap(16, 16)
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32);
    for (int n : {NormalRecipeIcon, FavouriteRecipeIcon, DeletedRecipeIcon})
        if (const QImage *image = GetImage(GetImageHandle(n));
            image && shown == image->convertToFormat(QImage::Format_ARGB32))
            return n;
    return 0;
}

inline QString InfoLevel()
{
    return GetGadgetText(InfoBarLevelLabel);
}

inline QString InfoText()
{
    return GetGadgetText(InfoBarMessageLabel);
}

} // namespace TestSupport
