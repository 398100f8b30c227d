#include "Toolkit/DialogsQt.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "Toolkit/Files.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QPushButton>

namespace {

QWidget *DialogParent()
{
    return QApplication::activeWindow();
}

QString AnyCase(const QString &mask)
{
    QString out;
    for (const QChar c : mask) {
        const QChar lower = c.toLower(), upper = c.toUpper();
        if (lower != upper)
            out += QString("[%1%2]").arg(lower, upper);
        else
            out += c;
    }
    return out;
}

FileDialogAnswer Run(const FileDialogRequest &request, QFileDialog::AcceptMode accept, QFileDialog::FileMode mode)
{
    QString folder, name;
    SplitDefaultFile(request.defaultFile, &folder, &name);
    QFileDialog dialog(DialogParent(), request.title, folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The masks are spelled for both cases; the descriptions say what they are.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(accept);
    dialog.setFileMode(mode);
    const QStringList filters = FileDialogNameFilters(request.pattern);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.value(qBound(0, request.patternIndex, int(filters.size()) - 1)));
    }
    if (!name.isEmpty())
        dialog.selectFile(name);
    FileDialogAnswer answer;
    if (dialog.exec() != QDialog::Accepted)
        return answer;
    answer.files = dialog.selectedFiles();
    // With the details hidden the dialog names the filter by its description.
    const QString chosen = dialog.selectedNameFilter();
    answer.filterIndex = 0;
    for (int i = 0; i < filters.size(); ++i)
        if (filters[i] == chosen || filters[i].startsWith(chosen + " ("))
            answer.filterIndex = i;
    return answer;
}

} // namespace

QStringList FileDialogNameFilters(const QString &pattern)
{
    QStringList filters;
    const QStringList parts = pattern.split('|');
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList masks;
        for (const QString &mask : parts[i + 1].split(';', Qt::SkipEmptyParts)) {
            const QString m = mask.trimmed();
            // "*.*" is every file, with or without an extension.
            masks << (m == "*.*" ? QString("*") : AnyCase(m));
        }
        filters << parts[i] + " (" + masks.join(' ') + ")";
    }
    return filters;
}

void SplitDefaultFile(const QString &defaultFile, QString *folder, QString *name)
{
    const int cut = int(qMax(defaultFile.lastIndexOf('/'), defaultFile.lastIndexOf('\\')));
    *folder = cut < 0 ? QString() : defaultFile.left(cut + 1);
    *name = defaultFile.mid(cut + 1);
}

void MakeRoomForTitle(QMessageBox *box, const QString &title)
{
    // The window manager cuts a title wider than the box («Changed... for:
    // 628»); room for its close box and icon comes on top.
    QFont titleFont = box->font();
    titleFont.setBold(true);
    const int wanted = QFontMetrics(titleFont).horizontalAdvance(title) + 120;
    if (auto *grid = qobject_cast<QGridLayout *>(box->layout()))
        grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

int QtDialogs::MessageBox(const QString &title, const QString &text, int flags)
{
    QMessageBox box(DialogParent());
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setIcon(flags & MessageBoxIconInformation ? QMessageBox::Information : QMessageBox::NoIcon);
    switch (flags & 7) {
    case MessageBoxYesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case MessageBoxYesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    default:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    }
    switch (MessageBoxDefaultResult(flags)) {
    case MessageResultYes: box.setDefaultButton(QMessageBox::Yes); break;
    case MessageResultNo: box.setDefaultButton(QMessageBox::No); break;
    default: box.setDefaultButton(QMessageBox::Ok); break;
    }
    MakeRoomForTitle(&box, title);
    // The other windows take no input meanwhile.
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Yes: return MessageResultYes;
    case QMessageBox::No: return MessageResultNo;
    case QMessageBox::Cancel: return MessageResultCancel;
    case QMessageBox::Ok: return MessageResultOk;
    default: return (flags & 7) == MessageBoxOk ? MessageResultOk : MessageResultCancel;
    }
}

FileDialogAnswer QtDialogs::OpenFiles(const FileDialogRequest &request)
{
    // The chosen file need not exist; several at once must.
    return Run(request, QFileDialog::AcceptOpen, request.several ? QFileDialog::ExistingFiles : QFileDialog::AnyFile);
}

FileDialogAnswer QtDialogs::SaveFile(const FileDialogRequest &request)
{
    return Run(request, QFileDialog::AcceptSave, QFileDialog::AnyFile);
}

QString QtDialogs::Folder(const QString &title, const QString &initialFolder)
{
    return QFileDialog::getExistingDirectory(DialogParent(), title, initialFolder,
                                             QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
}

bool QtDialogs::PrintDialog(QPrinter *printer, const QString &title)
{
    // Qt's own dialog: it offers printing to a PDF file when no printer
    // is installed.
    QPrintDialog dialog(printer, DialogParent());
    dialog.setWindowTitle(title);
    dialog.setWindowModality(Qt::ApplicationModal);
    // The dialog tries the output file by opening it before it closes: on a
    // pipe that open waits for a reader for good. The name is looked at
    // first, and what is no plain file never reaches that test.
    auto *buttons = dialog.findChild<QDialogButtonBox *>(QString(), Qt::FindDirectChildrenOnly);
    auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("filename"));
    if (buttons && name &&
        QObject::disconnect(buttons, SIGNAL(accepted()), &dialog, SLOT(_q_checkFields()))) {
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, name, title] {
            if (name->isEnabled()) {
                // The dialog takes a relative name from the home folder.
                const QString path = QDir::isRelativePath(name->text())
                                         ? QDir::homePath() + u'/' + name->text()
                                         : name->text();
                const QString why = name->text().isEmpty() ? QString() : WhyFileCannotBeReplaced(path);
                if (!why.isEmpty()) {
                    QMessageBox box(QMessageBox::Warning, title, path + "\n" + why + ".", QMessageBox::Ok, &dialog);
                    box.setTextFormat(Qt::PlainText);
                    MakeRoomForTitle(&box, title);
                    box.exec();
                    return;
                }
            }
            QMetaObject::invokeMethod(&dialog, "_q_checkFields");
        });
    }
    return dialog.exec() == QDialog::Accepted;
}

void QtDialogs::PrintPreview(QPrinter *printer, const std::function<void(QPrinter *)> &paint)
{
    QPrintPreviewDialog dialog(printer, DialogParent());
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&paint](QPrinter *p) { paint(p); });
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.exec();
}

void InstallQtDialogs()
{
    static QtDialogs dialogs;
    SetDialogProvider(&dialogs);
}

void ShowStandaloneErrorBox(const QString &title, const QString &text)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return;
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
