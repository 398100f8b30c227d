#include "Modules/Custom/Custom.h"
#include "Modules/Data/Printing.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Files.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/PrintJob.h"
#include "Toolkit/Windows.h"

namespace {

// Whether window 7 shows a page it has loaded.
bool PageLoaded()
{
    return !GetGadgetText(PrintView).isEmpty() && GadgetHasDocument(PrintView);
}

// A PDF written to its end: a full disk cuts it before its end marker.
bool WholePdf(const QString &path)
{
    const qint64 size = GetPathSize(path);
    const ObjectNumber file = size > 0 ? OpenFileToRead(NewObjectNumber, path) : 0;
    if (!file)
        return false;
    QByteArray tail(qMin<qint64>(size, 32), Qt::Uninitialized);
    SeekFilePosition(file, size - tail.size());
    const bool read = ReadFileData(file, tail.data(), tail.size()) == tail.size();
    CloseFile(file);
    return read && tail.contains("%%EOF");
}

constexpr double PageMarginMillimetres = 15;

// The PDF's name and why, when there is a PDF.
void ReportNotPrinted(const QString &pdf, const QString &reason)
{
    QString message = "The recipe could not be printed.";
    if (!pdf.isEmpty())
        message = "The recipe could not be printed: " + pdf + "." + (reason.isEmpty() ? "" : " " + reason + ".");
    SetInfoBarArea("Headings", "Error", message, "PrintSelectedRecipe()");
}

} // namespace

void PrintSelectedRecipe()
{
    if (!PageLoaded())
        return;
    PrintJob job(GetWindowTitle(PrintWindow), PageMarginMillimetres);
    if (!job.Ask("Print Selected Recipe"))
        return;
    // A PDF is written beside the chosen file and takes its place only when
    // written: an old PDF of that name stays until the new one exists. A
    // folder, device or pipe of that name is refused.
    const QString pdf = job.PdfFile();
    const QString beside = pdf.isEmpty() ? QString() : CreateFileBeside(pdf);
    if (!pdf.isEmpty() && beside.isEmpty()) {
        ReportNotPrinted(pdf, GetFileError());
        return;
    }
    if (!beside.isEmpty())
        job.SetPdfFile(beside);
    // The printer says little about a failure: a PDF that was not written
    // is one too.
    bool printed = job.Print(PrintView);
    if (beside.isEmpty()) {
        if (!printed)
            ReportNotPrinted(QString(), QString());
        return;
    }
    QString reason;
    if (printed && !WholePdf(beside)) {
        printed = false;
        reason = "The PDF file was not written to its end";
    } else if (printed && !RenameFileOver(beside, pdf)) {
        printed = false;
        reason = GetFileError();
    }
    if (!printed) {
        DeleteFilePath(beside);
        ReportNotPrinted(pdf, reason);
    }
}

void PreviewSelectedRecipe()
{
    if (!PageLoaded())
        return;
    PrintJob job(GetWindowTitle(PrintWindow), PageMarginMillimetres);
    job.Preview(PrintView);
}
