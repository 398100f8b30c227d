#pragma once
// Modal dialogs and message boxes. Every one goes through a DialogProvider,
// so tests can script the answers and record what was asked; the program
// installs the Qt provider when its windows exist.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QPrinter;

// Message box flags and results (the button values the program compares).
constexpr int MessageBoxOk = 0;
constexpr int MessageBoxYesNoCancel = 3;
constexpr int MessageBoxYesNo = 4;
constexpr int MessageBoxIconInformation = 64;
// The second button (No) is the default one, the one Return presses; without
// it the first button (OK or Yes) is.
constexpr int MessageBoxDefaultSecond = 256;
constexpr int MessageResultOk = 1;
constexpr int MessageResultCancel = 2;
constexpr int MessageResultYes = 6;
constexpr int MessageResultNo = 7;

struct FileDialogRequest {
    QString title;
    QString defaultFile;  // folder and proposed name, split at the last "/" or "\"
    QString pattern;      // "description|filter|description|filter..."
    int patternIndex = 0; // initially selected pair, from 0
    bool several = false; // several files selectable
};

struct FileDialogAnswer {
    QStringList files;    // empty when cancelled
    int filterIndex = -1; // the pair selected when a file was chosen
};

class DialogProvider {
public:
    virtual ~DialogProvider() = default;
    virtual int MessageBox(const QString &title, const QString &text, int flags) = 0;
    virtual FileDialogAnswer OpenFiles(const FileDialogRequest &request) = 0;
    virtual FileDialogAnswer SaveFile(const FileDialogRequest &request) = 0;
    virtual QString Folder(const QString &title, const QString &initialFolder) = 0;
    // The system's print dialog set up for printer; true when the user
    // chose to print. Without a provider of its own nothing is printed.
    virtual bool PrintDialog(QPrinter *printer, const QString &title);
    // A print preview whose pages paint draws on the printer it is given.
    virtual void PrintPreview(QPrinter *printer, const std::function<void(QPrinter *)> &paint);
};

// The provider in use; never null. Without one installed, message boxes go
// to standard error and file dialogs are cancelled. Once the session ends,
// nothing is shown and every box answers as if cancelled.
DialogProvider &CurrentDialogProvider();
// Installs a provider (not owned); nullptr restores the fallback.
void SetDialogProvider(DialogProvider *provider);

int ShowMessageBox(const QString &title, const QString &text, int flags);
// The answer the default button of a message box with these flags gives.
int MessageBoxDefaultResult(int flags);
void ShowMessageOk(const QString &title, const QString &text);
QString ChooseFileToOpen(const QString &title, const QString &defaultFile, const QString &pattern, int patternIndex);
QString ChooseFilesToOpen(const QString &title, const QString &defaultFile, const QString &pattern, int patternIndex, int flags);
QString NextChosenFile();
int GetChosenFilterIndex();
QString ChooseFileToSave(const QString &title, const QString &defaultFile, const QString &pattern, int patternIndex);
// The chosen folder ends in "/"; "" when cancelled.
QString ChooseFolder(const QString &title, const QString &initialFolder);

// A critical message box shown at once, without the provider and with no
// program window about: for a process that shows nothing else. Nothing is
// shown on the offscreen platform, where nobody could close the box.
void ShowStandaloneErrorBox(const QString &title, const QString &text);

// A provider for tests: records every request and answers from queues.
// An empty queue answers OK (message boxes) or cancel (file and folder).
class ScriptedDialogs : public DialogProvider {
public:
    struct Shown {
        QString kind;  // "message", "open", "save", "folder", "print", "preview"
        QString title;
        QString text;  // message text, or the pattern of a file dialog
        int flags = 0;
    };
    QList<Shown> shown;
    // The answers in turn; PressReturn answers with the default button.
    static constexpr int PressReturn = -1;
    QList<int> buttons;
    QList<FileDialogAnswer> files;
    QStringList folders;
    // PDF files the print dialog and the preview print to, one per request;
    // an empty queue cancels the print dialog and only records a preview.
    QStringList printFiles;
    QStringList previewFiles;

    int MessageBox(const QString &title, const QString &text, int flags) override;
    FileDialogAnswer OpenFiles(const FileDialogRequest &request) override;
    FileDialogAnswer SaveFile(const FileDialogRequest &request) override;
    QString Folder(const QString &title, const QString &initialFolder) override;
    bool PrintDialog(QPrinter *printer, const QString &title) override;
    void PrintPreview(QPrinter *printer, const std::function<void(QPrinter *)> &paint) override;

    // Installs itself for its lifetime.
    ScriptedDialogs() { SetDialogProvider(this); }
    ~ScriptedDialogs() override { SetDialogProvider(nullptr); }
};
