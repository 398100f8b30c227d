#pragma once
// The dialog provider the program uses on screen: Qt's message box and Qt's
// own file dialog (the native one filters case-sensitively and would hide
// "RECIPES.MMF" behind "*.mmf").
#include "Toolkit/Dialogs.h"

class QtDialogs : public DialogProvider {
public:
    int MessageBox(const QString &title, const QString &text, int flags) override;
    FileDialogAnswer OpenFiles(const FileDialogRequest &request) override;
    FileDialogAnswer SaveFile(const FileDialogRequest &request) override;
    QString Folder(const QString &title, const QString &initialFolder) override;
    bool PrintDialog(QPrinter *printer, const QString &title) override;
    void PrintPreview(QPrinter *printer, const std::function<void(QPrinter *)> &paint) override;
};

// Installs one QtDialogs for the rest of the run.
void InstallQtDialogs();

// "description|filter|description|filter..." as Qt name filters, each mask
// written to match either case ("*.mmf" -> "*.[mM][mM][fF]").
QStringList FileDialogNameFilters(const QString &pattern);
// The folder and the proposed name of a default file, split at the last
// "/" or "\".
void SplitDefaultFile(const QString &defaultFile, QString *folder, QString *name);

class QMessageBox;
// Widens a message box so the window manager shows its whole title.
void MakeRoomForTitle(QMessageBox *box, const QString &title);
