#include "Modules/Custom/Custom.h"
#include "Toolkit/Events.h"

#include <QList>

#include <utility>

namespace {

struct Posted {
    InfoBarReport report;
    bool outcome = false; // shown again, not reported anew
};

QList<Posted> posted;

} // namespace

void PostInfoBarReport(const QString &level, const QString &message)
{
    posted.append({{level, message}, false});
    PostEvent(InfoBarReportEvent, 0);
}

void PostInfoBarOutcome(const InfoBarReport &outcome)
{
    posted.append({outcome, true});
    PostEvent(InfoBarReportEvent, 0);
}

void ShowPostedInfoBarReports()
{
    const auto reports = std::exchange(posted, {});
    for (const Posted &p : reports) {
        if (p.outcome)
            RestoreInfoBarOutcome(p.report);
        else
            SetInfoBarArea("Headings", p.report.level, p.report.message, "");
    }
}
