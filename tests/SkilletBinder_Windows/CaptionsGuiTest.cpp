// Every caption of the windows can be read with the font in use: the
// layout was drawn for a narrower font than the one this machine has.
#include "Modules/Data/Data.h"
#include "ProgramSupport.h"
#include "SkilletBinder_Constants.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/GadgetsInternal.h"
#include "Toolkit/Windows.h"

#include <QAbstractItemView>
#include <QScrollBar>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QStyleOptionComboBox>

#include <gtest/gtest.h>

using TestSupport::ProgramRun;

namespace {

// The width a label's text takes up to the end of its last caption word.
int CaptionsWidth(QLabel *label, const QStringList &captions)
{
    const QString text = label->text();
    const int end = int(text.indexOf(captions.last())) + int(captions.last().size());
    return QFontMetrics(label->font()).horizontalAdvance(text.left(end));
}

void ExpectCaptionsFit(int gadget, const QStringList &captions)
{
    auto *label = qobject_cast<QLabel *>(GetGadgetHandle(gadget));
    ASSERT_NE(label, nullptr) << gadget;
    for (const QString &caption : captions)
        ASSERT_TRUE(label->text().contains(caption)) << caption.toStdString();
    // A few pixels to spare where the whole text must show: a real screen's
    // hinting makes text a little wider than the offscreen platform does.
    QString text = label->text();
    while (text.endsWith(u' '))
        text.chop(1);
    const bool wholeText = text.indexOf(captions.last()) + captions.last().size() == text.size();
    const int spare = wholeText ? 4 : 0;
    EXPECT_LE(CaptionsWidth(label, captions) + spare, label->contentsRect().width())
        << "label " << gadget << " cuts \"" << captions.last().toStdString() << "\"";
}

} // namespace

TEST(Captions, EveryButtonCaptionAndChoiceFitsWithTheFontInUse)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();

    ExpectCaptionsFit(FileButtonsLabel, {"Export", "Import", "Exit"});
    ExpectCaptionsFit(DataButtonsLabel, {"Add", "Copy", "Delete", "Edit", "Find", "Print"});
    ExpectCaptionsFit(HelpButtonLabel, {"Help"});
    ExpectCaptionsFit(QuickSearchLabel, {"SQL search type", "SQL search text"});

    // The quick-search type shows its longest entry whole, closed and open.
    auto *type = qobject_cast<QComboBox *>(GetGadgetHandle(QuickSearchType));
    ASSERT_NE(type, nullptr);
    QStyleOptionComboBox option;
    option.initFrom(type);
    const QRect field = type->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, type);
    const int longest = QFontMetrics(type->font()).horizontalAdvance("Greater than or equal to");
    EXPECT_LE(longest, field.width());
    EXPECT_GE(type->view()->minimumWidth(), longest);

    AddRecipe();
    run.Pump();
    ASSERT_TRUE(WindowExists(RecipeFormWindow));
    ExpectCaptionsFit(FormSaveLabel, {"Save", "Exit"});
    ExpectCaptionsFit(FormPictureButtonLabel, {"Picture"});
    ExpectCaptionsFit(FormIngredientButtonsLabel, {"Add", "Delete"});
    ExpectCaptionsFit(FormHelpLabel, {"Help"});
    ExpectCaptionsFit(FormStatusLabel, {"Fav", "Last updated", "Record number"});
}

TEST(Captions, ShortTitlesNeverScrollTheRecipeListSideways)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    // Enough rows for a vertical scroll bar, none wider than the list.
    for (int i = 0; i < 80; ++i)
        AddRecipeListRow(RecipeList, QString("Soup %1").arg(i), "0", "0", QString::number(i + 1));
    run.Pump();
    auto *list = qobject_cast<QAbstractScrollArea *>(GetGadgetHandle(RecipeList));
    ASSERT_NE(list, nullptr);
    list->show();
    QCoreApplication::processEvents();
    EXPECT_GT(list->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
}
