// The clipboard text of one recipe.
#include "Modules/Data/RecipeCommands.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

TEST(RecipeCopyText, LabelsLineUpAndIngredientsAreEntriesClosedByBar)
{
    const QStringList columns = {"1.0",          "Ann",        "Mom''s cake", "Baking,Cake", "8",
                                 "Book",         "2~cups~flour|~~Sauce|1~x~lost", "Mix.\nBake < 180.",
                                 "cake.jpg",     "2013-02-24", "1",           "0",           "7"};
    const QString expected = "\r\n"
                             "/*/*****/*/ Copied From Skillet Binder v1.40b /*/*****/*/\r\n"
                             "\r\n"
                             "Version:          1.0\r\n"
                             "Owner:            Ann\r\n"
                             "\r\n"
                             "Title:            Mom's cake\r\n"
                             "Categories:       Baking,Cake\r\n"
                             "Serves:           8\r\n"
                             "Source:           Book\r\n"
                             "\r\n"
                             "Ingredients:      2 cups flour\r\n"
                             "Ingredients:        Sauce\r\n"
                             "\r\n"
                             "Instructions:     Mix.\nBake < 180.\r\n"
                             "\r\n"
                             "Picture name:     cake.jpg\r\n"
                             "Last updated:     24/02/2013\r\n"
                             "Favourite:        1\r\n"
                             "Deleted:          0\r\n"
                             "Record number:    7\r\n"
                             "\r\n" +
                             QString(78, '-') + "\r\n";
    EXPECT_EQ(RecipeCopyText(columns), expected);
}

TEST(RecipeCopyText, NoBarMeansNoIngredientLines)
{
    const QString text = RecipeCopyText({"", "", "Toast", "", "", "", "1~slice~bread", "", "", "", "0", "1", "3"});
    EXPECT_FALSE(text.contains("Ingredients:")) << text.toStdString();
    EXPECT_TRUE(text.contains("\r\nDeleted:          1\r\n"));
}
