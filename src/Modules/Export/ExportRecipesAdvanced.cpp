#include "Modules/Custom/Custom.h"
#include "Modules/Export/Export.h"
#include "Modules/Utility/Utility.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Dialogs.h"
#include "Toolkit/Files.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Text.h"

namespace {

// The rows of the file-type chooser: dialog pattern, extension, writer.
struct ExportType {
    const char *pattern;
    const char *extension;
    // Rows written, -1 on a reported failure; picturesLeftOut counts the
    // recipes written without their pictures.
    int (*writer)(const QString &file, const QString &query, int &picturesLeftOut);
};

constexpr ExportType ExportTypes[] = {
    {"SkilletBinder XML (*.sbxml)|*.sbxml|", "sbxml", ExportSkilletBinderFile},
    {"Standard text file (*.txt)|*.txt|", "txt",
     [](const QString &file, const QString &query, int &) { return ExportTextFile(file, query); }},
};

// The search as the form shows it now.
QString FormQuery()
{
    const QString type = GetGadgetText(ExportSearchType);
    const QStringList fields = TableRows(FieldNameTable);
    const qint64 k = GetGadgetState(ExportSearchField);
    const QString field = k >= 0 && k < fields.size() ? fields.at(k) : fields.first();
    const qint64 mode = GetGadgetState(ExportAndOption) == 1 ? 1 : 0;
    return ExportRecipesQuery(type, field, GetGadgetText(ExportSearchText), mode);
}

void ReportCancelled()
{
    SetInfoBarArea("Headings", "Info", "Nothing to do, user cancelled the Export process.", "");
}

} // namespace

void ExportRecipesAdvanced()
{
    const QString query = FormQuery();

    const qint64 t = GetGadgetState(ExportFileType);
    const ExportType &type = ExportTypes[t == 1 ? 1 : 0];
    const QString extension = QString::fromLatin1(type.extension);
    const QString chosen = ChooseFileToSave("Export file to", "SkilletBinder." + extension, type.pattern, 0);
    if (chosen.isEmpty()) {
        ReportCancelled();
        return;
    }
    // The writer adds its extension; the question is about the file it
    // will really replace.
    const QString file = ExportFilePath(chosen, extension);
    // A folder, device or pipe is refused before any question about replacing it.
    const QString refusal = WhyFileCannotBeReplaced(file);
    if (!refusal.isEmpty()) {
        SetInfoBarArea("Headings", "Error", "The export file could not be created: " + file + ". " + refusal + ".",
                       "ExportRecipesAdvanced()");
        return;
    }
    if (GetPathSize(file) >= 0
        && ShowMessageBox("Export file to",
                          "The file " + GetFileNamePart(file) + " already exists.\nDo you want to replace it?",
                          MessageBoxYesNo)
               != MessageResultYes) {
        ReportCancelled();
        return;
    }

    ExportProgressStart();
    int picturesLeftOut = 0;
    const int written = type.writer(file, query, picturesLeftOut);
    ExportProgressEnd();
    // A writer's own error stays on the bar rather than a success.
    if (written < 0)
        return;
    QString finished = "Finished Exporting " + FormatInteger(ImportCounter) + " records.";
    // An export that matched nothing leaves any file of that name alone.
    if (written == 0)
        finished += " Nothing matched, so no file was written.";
    if (picturesLeftOut > 0)
        finished += " Exported without their pictures: " + FormatInteger(picturesLeftOut) + ", see the error log.";
    const QString level = picturesLeftOut > 0 ? "Warn" : "Info";
    SetInfoBarArea("Headings", level, finished, "");
    // As in the advanced find, the box closes the window once the work is
    // done: here once a file was written. Posted, so the close's own
    // report does not hide the outcome.
    if (written > 0 && GetGadgetState(ExportCloseBox) != 0) {
        CloseMyWindow(ExportWindow);
        PostInfoBarReport(level, finished);
    }
}
