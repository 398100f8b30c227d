#pragma once
// The system's answers to the check of a file's writers replaced by a
// test's, so a network share, another user's file or a check that fails
// can be shown on any machine.
#include "Toolkit/Files.h"

#include <QMap>
#include <QString>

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
