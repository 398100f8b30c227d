#include "Modules/Custom/Custom.h"
#include "SkilletBinder_Constants.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Text.h"
#include "Toolkit/Trace.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace {

struct Level {
    const char *argument;
    const char *label;
    int colour;
};

constexpr Level Levels[] = {
    {"Info", "Information", 0xDB3D24},
    {"Warn", "Warning", 0x7D1F82},
    {"Error", "Error", 0x0402FB},
};

// The report the bar stands on: the last one written, passing notices aside.
InfoBarReport standing;
// A passing notice is on the bar in its place.
bool noticeShown = false;

void WriteInfoBar(const QString &area, const QString &level, const QString &message, bool notice = false)
{
    if (area == QLatin1String("Headings")) {
        if (!notice)
            standing = {level, message};
        noticeShown = notice;
        QString label;
        int colour = 0x000000;
        for (const Level &l : Levels) {
            if (level == QLatin1String(l.argument)) {
                label = l.label;
                colour = l.colour;
            }
        }
        SetGadgetText(InfoBarLevelLabel, label);
        SetGadgetColour(InfoBarLevelLabel, ColourKindText, colour);
        SetGadgetText(InfoBarMessageLabel, message);
        TraceLine("info\t" + label + "\t" + message);
    } else if (area == QLatin1String("Recipes")) {
        // A count that could not be read is blank, never a number.
        QString shown;
        if (!message.isEmpty()) {
            const qint64 n = ParseInteger(message);
            const QString word = n < 0 ? QString() : n == 1 ? QStringLiteral("Recipe") : QStringLiteral("Recipes");
            shown = message + " " + word;
        }
        SetGadgetText(InfoBarCountLabel, shown);
        TraceLine("count\t" + shown);
    }
}

bool WarnsOrFails(const QString &level)
{
    return level == QLatin1String("Warn") || level == QLatin1String("Error");
}

} // namespace

InfoBarReport ShownInfoBarReport()
{
    return standing;
}

void ShowInfoBarNotice(const QString &level, const QString &message)
{
    WriteInfoBar("Headings", level, message, true);
}

void EndInfoBarNotice()
{
    if (noticeShown)
        WriteInfoBar("Headings", standing.level, standing.message);
}

void RestoreInfoBarOutcome(const InfoBarReport &outcome)
{
    // A warning or error reported since is newer news than the outcome.
    if (WarnsOrFails(standing.level) && !(standing.level == outcome.level && standing.message == outcome.message))
        return;
    WriteInfoBar("Headings", outcome.level, outcome.message);
}

void ClearInfoBarFailure()
{
    if (WarnsOrFails(standing.level))
        WriteInfoBar("Headings", QString(), QString());
}

void SetInfoBarArea(const QString &area, const QString &levelAsked, const QString &messageAsked,
                    const QString &module)
{
    QString level = levelAsked;
    QString message = messageAsked;
    if (area == QLatin1String("Headings")) {
        if (level == QLatin1String("Error"))
            WriteErrorLog(module, message);
        // A log that could not be kept is said once, with the next report.
        const QString note = TakeErrorLogNote();
        if (!note.isEmpty()) {
            message += " " + note;
            if (!WarnsOrFails(level))
                level = QStringLiteral("Warn");
        }
    }

    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    if (QThread::currentThread() == app->thread()) {
        WriteInfoBar(area, level, message);
    } else {
        // Widgets belong to the interface thread: hand the report over
        // without waiting for it.
        QMetaObject::invokeMethod(app, [area, level, message] { WriteInfoBar(area, level, message); },
                                  Qt::QueuedConnection);
    }
}
