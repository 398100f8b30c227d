#pragma once
// The system's answers to the check of a file's writers replaced by a
// test's, so a network share, another user's file or a check that fails
// can be shown on any machine.
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Files.h"
#include "Toolkit/Gadgets.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <map>

namespace TestSupport {

using WriterCheckSteps = std::map<WriterCheckStep, long>;

// What the system would answer for a file on NFS, where no lease is handed
// over whoever writes it.
inline const WriterCheckSteps NetworkShare = {{WriterCheckStep::FileSystemType, 0x6969},
                                              {WriterCheckStep::Lease, EAGAIN}};
// For another user's file, whose lease this user may not take and whose
// processes this user cannot see.
inline const WriterCheckSteps AnotherUsersFile = {{WriterCheckStep::Lease, EACCES},
                                                  {WriterCheckStep::ProcessFiles, EACCES}};
// For a check made with every descriptor taken.
inline const WriterCheckSteps NoDescriptorLeft = {{WriterCheckStep::LeaseOpen, EMFILE}};

// What the report and the error log say of three files kept by the check:
// theirs.mmf answered as AnotherUsersFile, nofd.mmf as NoDescriptorLeft,
// and future.mmf, dated decades ahead of the clock.
inline QStringList KeptByTheWriterCheck()
{
    return {"The file \"theirs.mmf\" belongs to another user, whose programs may still be writing it, so it was kept.",
            "Whether another program is still writing the file \"nofd.mmf\" could not be checked (" +
                SystemErrorText(EMFILE) + "), so it was kept.",
            "The file \"future.mmf\" is dated ahead of this computer's clock, so it was kept."};
}

// After an import of the four files of KeptFilesAnswers (one recipe each)
// with "delete after import": the bar's report and the error log say why
// each kept file was kept.
inline void ExpectKeptFilesReported()
{
    const QStringList kept = KeptByTheWriterCheck();
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Warning");
    EXPECT_EQ(GetGadgetText(InfoBarMessageLabel),
              "Finished importing 4 Recipes. Stored 4, duplicates skipped 0, failed 0, damaged or untitled skipped 0. " +
                  kept.join(" ") + " 3 entries were written to the error log.");
    const QString log = QString::fromUtf8(ReadBytes(ErrorLogFile));
    for (const QString &line : kept)
        EXPECT_TRUE(log.contains(line)) << log.toStdString();
}

// The answers that make the files KeptByTheWriterCheck names in folder
// kept: theirs.mmf another user's, nofd.mmf checked with no descriptor
// left; and share.mmf on a network share, which nobody writes.
inline QMap<QString, WriterCheckSteps> KeptFilesAnswers(const QString &folder)
{
    return {{folder + "theirs.mmf", AnotherUsersFile}, {folder + "nofd.mmf", NoDescriptorLeft},
            {folder + "share.mmf", NetworkShare}};
}

// For as long as this lives, the steps of the check of each path given are
// answered as given (the others, and other files, by the system).
class WriterCheckAnswers {
public:
    explicit WriterCheckAnswers(const QMap<QString, WriterCheckSteps> &byPath)
    {
        SetWriterCheckForTests([byPath](WriterCheckStep step, const QString &path) -> long {
            const auto steps = byPath.constFind(path);
            if (steps == byPath.constEnd())
                return 0;
            const auto answer = steps->find(step);
            return answer == steps->end() ? 0 : answer->second;
        });
    }
    WriterCheckAnswers(const QString &path, const WriterCheckSteps &steps) : WriterCheckAnswers({{path, steps}}) {}
    ~WriterCheckAnswers() { SetWriterCheckForTests({}); }
    WriterCheckAnswers(const WriterCheckAnswers &) = delete;
    WriterCheckAnswers &operator=(const WriterCheckAnswers &) = delete;
};

} // namespace TestSupport
