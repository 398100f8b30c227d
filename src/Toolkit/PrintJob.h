#pragma once
// Printing the document a web view or a rich editor shows, through the
// print dialog and the print preview of the dialog provider (Dialogs.h).
#include <QString>

#include <memory>

class QPrinter;

class PrintJob {
public:
    // At high resolution; the margins, in millimetres, on every side of the
    // page; the printer's own when negative.
    explicit PrintJob(const QString &documentName = QString(), double marginMillimetres = -1);
    ~PrintJob();
    PrintJob(const PrintJob &) = delete;
    PrintJob &operator=(const PrintJob &) = delete;

    // The print dialog; true when the user chose to print.
    bool Ask(const QString &title);
    // The PDF file chosen in the dialog; "" when printing on a printer.
    QString PdfFile() const;
    // Writes the PDF into this file instead.
    void SetPdfFile(const QString &fileName);
    // Prints the gadget's document as written (the marks of a rich editor
    // lie over it and are not printed). False when there is no document or
    // the printer reports an error; the printer says little more.
    bool Print(int gadget);
    // The print preview of the gadget's document.
    void Preview(int gadget);

private:
    std::unique_ptr<QPrinter> printer;
};
