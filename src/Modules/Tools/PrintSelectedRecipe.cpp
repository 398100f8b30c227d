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

} // namespace

void PrintSelectedRecipe()
{
    if (!PageLoaded())
        return;
    PrintJob job(GetWindowTitle(PrintWindow), PageMarginMillimetres);
    if (!job.Ask("Print Selected Recipe"))
        return;
    // A PDF is written beside the chosen file and takes its place only when
    // written: an old PDF of that name stays until the new one exists.
    const QString pdf = job.PdfFile();
    const QString beside = pdf.isEmpty() ? QString() : CreateFileBeside(pdf);
    if (!pdf.isEmpty() && beside.isEmpty()) {
        SetInfoBarArea("Headings", "Error", "The recipe could not be printed.", "PrintSelectedRecipe()");
        return;
    }
    if (!beside.isEmpty())
        job.SetPdfFile(beside);
    // The printer says little about a failure: a PDF that was not written
    // is one too.
    bool printed = job.Print(PrintView);
    if (!beside.isEmpty()) {
        printed = printed && WholePdf(beside) && RenameFileOver(beside, pdf);
        if (!printed)
            DeleteFilePath(beside);
    }
    if (!printed)
        SetInfoBarArea("Headings", "Error", "The recipe could not be printed.", "PrintSelectedRecipe()");
}

void PreviewSelectedRecipe()
{
    if (!PageLoaded())
        return;
    PrintJob job(GetWindowTitle(PrintWindow), PageMarginMillimetres);
    job.Preview(PrintView);
}
