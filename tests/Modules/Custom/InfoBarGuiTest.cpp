// The information bar and the error log.
#include "FileSizeLimit.h"
#include "ProgramSupport.h"

#include "SkilletBinder_Constants.h"
#include "Toolkit/Dates.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/GadgetsInternal.h"
#include "Toolkit/Threads.h"
#include "Toolkit/Windows.h"

#include <QFileInfo>
#include <QLabel>

#include <cerrno>
#include <cstring>

#include <gtest/gtest.h>

using TestSupport::ProgramRun;

namespace {

constexpr qint64 FixedNow = 1361721909; // Sunday 24 February 2013, 16:05:09

class InfoBar : public ::testing::Test {
protected:
    void SetUp() override { SetClockForTests([] { return FixedNow; }); }
    void TearDown() override { SetClockForTests(nullptr); }
};

QColor LabelTextColour(int gadget)
{
    auto *label = qobject_cast<QLabel *>(GetGadgetHandle(gadget));
    return label ? label->palette().color(QPalette::WindowText) : QColor();
}

TEST_F(InfoBar, ALongReportShowsWhatFitsAndItsTooltipHoldsAllOfIt)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    auto *label = qobject_cast<QLabel *>(GetGadgetHandle(InfoBarMessageLabel));
    ASSERT_TRUE(label);
    const QString summary = "Finished importing 2403 Recipes. Stored 2400, duplicates skipped 1, failed 0, damaged "
                            "or untitled skipped 2. Damaged.MMF: a recipe was cut short (Onion Soup). junk.mmf: no "
                            "recipes found. empty.nyc: no recipes found. And 4 more, see the error log.";
    const struct {
        const char *name;
        QString message;
        bool cut;
    } cases[] = {
        {"short", "Recipe: 12, Title: Onion Soup", false},
        {"long", summary, true},
        {"two lines", "Could not read: a.mmf\nThe file is not there.", false},
        {"long with a line break", "Could not read:\n" + summary, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetInfoBarArea("Headings", "Warn", c.message, "");
        // The program still reads the whole report back.
        EXPECT_EQ(GetGadgetText(InfoBarMessageLabel), c.message);
        const QString shown = label->text();
        EXPECT_FALSE(shown.contains('\n'));
        EXPECT_LE(label->fontMetrics().horizontalAdvance(shown), label->contentsRect().width());
        if (c.cut) {
            ASSERT_TRUE(shown.endsWith(QChar(0x2026)));
            EXPECT_TRUE(QString(c.message).replace('\n', ' ').startsWith(shown.chopped(1)));
            EXPECT_GT(shown.size(), 40);
            EXPECT_EQ(label->toolTip(), ToolTipHtml(c.message));
            EXPECT_TRUE(label->toolTip().replace("<br>", " ").contains("And 4 more, see the error log."));
        } else {
            EXPECT_EQ(shown, QString(c.message).replace('\n', ' '));
            EXPECT_TRUE(label->toolTip().isEmpty());
        }
    }
}

TEST_F(InfoBar, LevelsCountsAndWords)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    const struct {
        const char *level;
        const char *label;
        int colour;
    } levels[] = {
        {"Info", "Information", 0xDB3D24},
        {"Warn", "Warning", 0x7D1F82},
        {"Error", "Error", 0x0402FB},
        {"Fatal", "", 0x000000},
    };
    for (const auto &l : levels) {
        SetInfoBarArea("Headings", l.level, "Message <b>bold</b>", "Test()");
        EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), l.label);
        EXPECT_EQ(GetGadgetText(InfoBarMessageLabel), "Message <b>bold</b>");
        EXPECT_EQ(LabelTextColour(InfoBarLevelLabel), ColourToQColor(l.colour)) << l.level;
    }
    const struct {
        const char *count;
        const char *shown;
    } counts[] = {{"0", "0 Recipes"}, {"1", "1 Recipe"}, {"312", "312 Recipes"}, {"-1", "-1 "}, {"abc", "abc Recipes"}};
    for (const auto &c : counts) {
        SetInfoBarArea("Recipes", "", c.count, "");
        EXPECT_EQ(GetGadgetText(InfoBarCountLabel), c.shown);
    }
    SetInfoBarArea("Elsewhere", "Info", "ignored", "");
    EXPECT_EQ(GetGadgetText(InfoBarCountLabel), "abc Recipes");
}

TEST_F(InfoBar, ReportFromAWorkerReachesTheBar)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump(); // the start-up load reports too
    const ObjectNumber worker = StartThread(
        [](qintptr) { SetInfoBarArea("Headings", "Warn", "From the worker", ""); }, 0);
    WaitForThread(worker);
    run.Pump();
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel), "From the worker");
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Warning");
}

TEST_F(InfoBar, ErrorsAreLoggedAtOnceUnderARunHeader)
{
    ProgramRun run([](TestSupport::ScratchFolder &folder) {
        QDir().mkpath(folder.File("Temporary"));
        // An earlier run's entry, which ends without a line break.
        TestSupport::WriteBytes(folder.File("Temporary/Skillet Binder v1.40b.Log"), "old entry, ");
    });
    ASSERT_EQ(run.started, 1);
    SetInfoBarArea("Headings", "Warn", "not logged", "");
    SetInfoBarArea("Headings", "Error", "boom", "X()");
    SetInfoBarArea("Headings", "Error", "again", "Y()");

    const QString rule(70, '-');
    const QString expected = "old entry, \r\n" + rule + "\r\nNew Skillet Binder v1.40b program run,  Sunday 24 February 2013\r\n"
                             + rule + "\r\n" + "Time:: " + QString(13, ' ') + "16:05:09, \r\n" + "Module:: "
                             + QString(11, ' ') + "X(), " + "Message:: " + QString(10, ' ') + "boom, " + "Time:: "
                             + QString(13, ' ') + "16:05:09, \r\n" + "Module:: " + QString(11, ' ') + "Y(), "
                             + "Message:: " + QString(10, ' ') + "again, ";
    EXPECT_EQ(QString::fromUtf8(TestSupport::ReadBytes(ErrorLogFile)), expected);
}

// A log the disk refuses (full): the user hears it once on the bar, with
// the report at hand, and again only after the log was kept meanwhile.
TEST_F(InfoBar, ALogThatCannotBeKeptIsSaidOnce)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    SetInfoBarArea("Headings", "Error", "first", "X()"); // the log and its header exist
    const QString note = "The error log could not be kept: " + QString::fromLocal8Bit(std::strerror(EFBIG)) + ".";
    {
        TestSupport::FileSizeLimit limit(QFileInfo(ErrorLogFile).size());
        testing::internal::CaptureStderr();
        SetInfoBarArea("Headings", "Error", "boom", "X()");
        EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Error");
        EXPECT_EQ(GetGadgetText(InfoBarMessageLabel), "boom " + note);
        SetInfoBarArea("Headings", "Error", "again", "Y()");
        EXPECT_EQ(GetGadgetText(InfoBarMessageLabel), "again");
        testing::internal::GetCapturedStderr();
    }
    SetInfoBarArea("Headings", "Error", "kept", "Z()");
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel), "kept");
    EXPECT_TRUE(QString::fromUtf8(TestSupport::ReadBytes(ErrorLogFile)).endsWith("kept, "));

    // An entry written straight to the log (an import's warning) is said
    // with the next report, which is then a warning at least.
    {
        TestSupport::FileSizeLimit limit(QFileInfo(ErrorLogFile).size());
        testing::internal::CaptureStderr();
        WriteErrorLog("ImportRecipeFile()", "a warning");
        testing::internal::GetCapturedStderr();
    }
    SetInfoBarArea("Headings", "Info", "Finished importing 3 Recipes.", "");
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Warning");
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel), "Finished importing 3 Recipes. " + note);
}

} // namespace
