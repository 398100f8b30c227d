#include "Toolkit/Dialogs.h"

#include "Toolkit/Events.h"

#include <QPrinter>

#include <cstdio>

namespace {

class FallbackDialogs : public DialogProvider {
public:
    int MessageBox(const QString &title, const QString &text, int flags) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
        return (flags & 7) == MessageBoxOk ? MessageResultOk : MessageResultCancel;
    }
    FileDialogAnswer OpenFiles(const FileDialogRequest &) override { return {}; }
    FileDialogAnswer SaveFile(const FileDialogRequest &) override { return {}; }
    QString Folder(const QString &, const QString &) override { return {}; }
};

FallbackDialogs fallback;
DialogProvider *current = nullptr;

// At the session's end no box is shown: each answers as if cancelled.
class SessionEndDialogs : public DialogProvider {
public:
    int MessageBox(const QString &, const QString &, int flags) override
    {
        return (flags & 7) == MessageBoxOk ? MessageResultOk : MessageResultCancel;
    }
    FileDialogAnswer OpenFiles(const FileDialogRequest &) override { return {}; }
    FileDialogAnswer SaveFile(const FileDialogRequest &) override { return {}; }
    QString Folder(const QString &, const QString &) override { return {}; }
    bool PrintDialog(QPrinter *, const QString &) override { return false; }
    void PrintPreview(QPrinter *, const std::function<void(QPrinter *)> &) override {}
};

SessionEndDialogs sessionEnd;

// What the last file dialog returned, for NextChosenFile and
// GetChosenFilterIndex.
QStringList chosenFiles;
int chosenNext = 0;
int chosenFilterIndex = -1;

QString TakeAnswer(const FileDialogAnswer &answer)
{
    chosenFiles = answer.files;
    chosenNext = 1;
    chosenFilterIndex = answer.files.isEmpty() ? -1 : answer.filterIndex;
    return answer.files.isEmpty() ? QString() : answer.files.first();
}

} // namespace

DialogProvider &CurrentDialogProvider()
{
    if (SessionEnding())
        return sessionEnd;
    return current ? *current : fallback;
}

void SetDialogProvider(DialogProvider *provider)
{
    current = provider;
}

int ShowMessageBox(const QString &title, const QString &text, int flags)
{
    return CurrentDialogProvider().MessageBox(title, text, flags);
}

int MessageBoxDefaultResult(int flags)
{
    switch (flags & 7) {
    case MessageBoxYesNoCancel:
    case MessageBoxYesNo:
        return flags & MessageBoxDefaultSecond ? MessageResultNo : MessageResultYes;
    default:
        return MessageResultOk;
    }
}

void ShowMessageOk(const QString &title, const QString &text)
{
    CurrentDialogProvider().MessageBox(title, text, MessageBoxOk);
}

QString ChooseFileToOpen(const QString &title, const QString &defaultFile, const QString &pattern, int patternIndex)
{
    return TakeAnswer(CurrentDialogProvider().OpenFiles({title, defaultFile, pattern, patternIndex, false}));
}

QString ChooseFilesToOpen(const QString &title, const QString &defaultFile, const QString &pattern, int patternIndex, int)
{
    return TakeAnswer(CurrentDialogProvider().OpenFiles({title, defaultFile, pattern, patternIndex, true}));
}

QString NextChosenFile()
{
    if (chosenNext < chosenFiles.size())
        return chosenFiles.at(chosenNext++);
    return {};
}

int GetChosenFilterIndex()
{
    return chosenFilterIndex;
}

QString ChooseFileToSave(const QString &title, const QString &defaultFile, const QString &pattern, int patternIndex)
{
    return TakeAnswer(CurrentDialogProvider().SaveFile({title, defaultFile, pattern, patternIndex, false}));
}

QString ChooseFolder(const QString &title, const QString &initialFolder)
{
    QString folder = CurrentDialogProvider().Folder(title, initialFolder);
    if (!folder.isEmpty() && !folder.endsWith('/'))
        folder += '/';
    return folder;
}

int ScriptedDialogs::MessageBox(const QString &title, const QString &text, int flags)
{
    shown.append({"message", title, text, flags});
    const int answer = buttons.isEmpty() ? MessageResultOk : buttons.takeFirst();
    return answer == PressReturn ? MessageBoxDefaultResult(flags) : answer;
}

FileDialogAnswer ScriptedDialogs::OpenFiles(const FileDialogRequest &request)
{
    shown.append({"open", request.title, request.pattern, request.patternIndex});
    return files.isEmpty() ? FileDialogAnswer{} : files.takeFirst();
}

FileDialogAnswer ScriptedDialogs::SaveFile(const FileDialogRequest &request)
{
    shown.append({"save", request.title, request.pattern, request.patternIndex});
    return files.isEmpty() ? FileDialogAnswer{} : files.takeFirst();
}

QString ScriptedDialogs::Folder(const QString &title, const QString &initialFolder)
{
    shown.append({"folder", title, initialFolder, 0});
    return folders.isEmpty() ? QString() : folders.takeFirst();
}

bool DialogProvider::PrintDialog(QPrinter *, const QString &)
{
    return false;
}

void DialogProvider::PrintPreview(QPrinter *, const std::function<void(QPrinter *)> &)
{
}

bool ScriptedDialogs::PrintDialog(QPrinter *printer, const QString &title)
{
    shown.append({"print", title, QString(), 0});
    if (printFiles.isEmpty())
        return false;
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(printFiles.takeFirst());
    return true;
}

void ScriptedDialogs::PrintPreview(QPrinter *printer, const std::function<void(QPrinter *)> &paint)
{
    shown.append({"preview", QString(), QString(), 0});
    if (previewFiles.isEmpty())
        return;
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(previewFiles.takeFirst());
    paint(printer);
}
