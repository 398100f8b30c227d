// The error log on a full disk: an entry that does not fit is said on the
// standard error, and the run header is written again with the next entry
// that fits.
#include "FileSizeLimit.h"
#include "TestSupport.h"

#include "Modules/Custom/Custom.h"
#include "SkilletBinder_MyDeclarations.h"

#include <gtest/gtest.h>

namespace {

TEST(ErrorLog, AnEntryTheDiskRefusesIsNotTakenForWritten)
{
    TestSupport::ScratchFolder folder;
    ResetGlobals();
    ResetErrorLogForTests();
    ErrorLogFile = folder.File("errors.log");
    {
        TestSupport::FileSizeLimit limit(64);
        testing::internal::CaptureStderr();
        WriteErrorLog("First()", QString(200, u'x'));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("Error log not written"), std::string::npos);
        EXPECT_NE(said.find("First()"), std::string::npos);
    }
    WriteErrorLog("Second()", "fits");
    const QString log = QString::fromUtf8(TestSupport::ReadBytes(ErrorLogFile));
    EXPECT_EQ(log.count("program run"), 1) << log.toStdString(); // written again after the cut one
    EXPECT_TRUE(log.endsWith("fits, "));
    ResetGlobals();
    ResetErrorLogForTests();
}

} // namespace
