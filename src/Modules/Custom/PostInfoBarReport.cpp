#include "Modules/Custom/Custom.h"
#include "Toolkit/Events.h"

#include <QList>
#include <QPair>

#include <utility>

namespace {
QList<QPair<QString, QString>> posted;
}

void PostInfoBarReport(const QString &level, const QString &message)
{
    posted.append({level, message});
    PostEvent(InfoBarReportEvent, 0);
}

void ShowPostedInfoBarReports()
{
    const auto reports = std::exchange(posted, {});
    for (const auto &r : reports)
        SetInfoBarArea("Headings", r.first, r.second, "");
}
