#pragma once
// Reporting to the user: the information bar, the error log and the
// fatal-fault report.
#include <QRect>
#include <QString>
#include <QtGlobal>

// Area "Headings": level "Info", "Warn" or "Error" (logged) and a message;
// area "Recipes": a recipe count. Callable from any thread; the bar itself
// is always written on the interface thread.
void SetInfoBarArea(const QString &area, const QString &level, const QString &message, const QString &module);

// The Headings report the bar stands on: the last one shown (level as
// passed: "Info", "Warn", "Error"), passing notices aside.
struct InfoBarReport {
    QString level;
    QString message;
};
InfoBarReport ShownInfoBarReport();
// A passing notice, such as the word that the program waits for a lock:
// shown, logged never, and not what a command leaves on the bar.
void ShowInfoBarNotice(const QString &level, const QString &message);
// Puts the report the bar stands on back in place of a passing notice still
// shown; nothing when none is.
void EndInfoBarNotice();
// Shows a command's outcome again once the work it started (a reload of
// the list, the recipe shown after it) has reported: the outcome is what
// the bar ends on. A warning or error reported since stays instead; nothing
// is logged again.
void RestoreInfoBarOutcome(const InfoBarReport &outcome);
// Restores the outcome once the events now waiting have been handled.
void PostInfoBarOutcome(const InfoBarReport &outcome);
// For a command that reports nothing when it succeeds: a warning or error an
// earlier command left on the bar goes, so the bar does not show a failure
// after work that was done. Any other report stays.
void ClearInfoBarFailure();

// Appends one entry to the error log at once (a run header before the run's
// first entry), so no report is lost when the program ends or crashes.
void WriteErrorLog(const QString &module, const QString &message);
// Once after the log could not take an entry (a full disk): a sentence for
// the information bar saying so; "" otherwise.
QString TakeErrorLogNote();
// The entries the error log has taken since the program started, so a long
// task can say how many it added.
qint64 ErrorLogEntriesWritten();

// Runs on the faulting thread when a fatal fault occurs: writes the report
// to standard error and a crash file, has a separate process show it, and
// ends the program.
void ErrorHandler();

// Where the crash file goes; called once the folders are known.
void SetCrashReportFolder(const QString &folder);

// The program that shows the report in a message box; without one the
// report goes only to standard error and the crash file.
void SetCrashReportViewer(const QString &program);

// The report text shown by the separate process started from ErrorHandler;
// returns the process's exit status.
int ShowCrashReport(const QString &reportFile);

// The main window's dated title: «Skillet Binder v1.40b,  Sunday 24
// February 2013».
int SetDate(int window);
// The title the clock writes every second.
QString ClockTitle(qint64 date);
// The clock's timer procedure; only the clock's identifier is handled.
int AsyncTimer(int identifier);
void StartClock();
void StopClock();

// A window's title.
void SetTitle(int window, const QString &title);
// Closes a secondary window and gives the main window back its input and
// its selected row; does nothing for window 1.
void CloseMyWindow(int window);
// The tooltips of a window, when the ToolTips option is on.
void SelectWindowToolTips(int window);
void MyBalloonToolTips(int window, int gadget, const QString &text);
void RemoveToolTipW(int window);
// Scrolls a column list so that the row is wholly visible.
void LastLine(int gadget, int row);

// Installs what the window hook does: deleted recipes struck out in the
// recipe list, check and option boxes on the panel colour, and snapping of
// moved windows to the work-area edges.
void InstallWindowHook();

// Flattens a gadget: no sunken border.
void RemoveBorders(int gadget);

// Forgets that the run header was written (tests run start-up repeatedly).
void ResetErrorLogForTests();

// Opening a secondary window. An opener asks OpenSecondaryWindowCheck
// first (0: another window is open, the refusal is reported; the help
// window is never refused), reports a layout that failed with
// ReportWindowNotOpened("TheOpener()"), and once its window is built calls
// SecondaryWindowOpened: FormOpen, the main window disabled, the window's
// tooltips and Escape/Return keys, its check-box panels, FormTitle and the
// window title (About: the title only). Help opened over another secondary
// window takes none of the shared state, and closing it restores nothing.
int OpenSecondaryWindowCheck(int window);
void ReportWindowNotOpened(const QString &opener);
void SecondaryWindowOpened(int window, const QString &title);

// Gives the check and option boxes that sit on grey panels, those open
// now, their panel colour.
void ApplyCheckBoxBrush();

// Where a window moved to proposed goes: snapped to the work area's edges
// within snapDistance (when snapActive; once per approach, flags remember
// it) and kept inside the area. Right and bottom are x + width, y + height.
struct SnapFlags;
QRect SnapRect(QRect proposed, QRect workArea, int snapDistance, bool snapActive, SnapFlags &flags);

// A report shown once the events now waiting have been handled: the import
// reloads the recipe list, whose own reports (the SQL, the shown recipe)
// would otherwise replace its summary at once.
constexpr int InfoBarReportEvent = 0x7F02;
void PostInfoBarReport(const QString &level, const QString &message);
// Shows the reports posted so far (the main loop, on InfoBarReportEvent).
void ShowPostedInfoBarReports();
