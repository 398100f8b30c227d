// Skillet Binder: start-up, event loop and shutdown.
#include "Modules/Database/Database.h"
#include "SkilletBinder_MyDeclarations.h"

#include <QApplication>
#include <QDir>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);

    CurrentDirectory = QDir::currentPath() + "/";
    DatabaseDirectory = CurrentDirectory + "Database/";
    PicturesDirectory = CurrentDirectory + "Pictures/";
    TemporaryDirectory = CurrentDirectory + "Temporary/";
    BackupDirectory = CurrentDirectory + "Backup/";
    DatabaseFile = DatabaseDirectory + QString("Skillet Binder ").replace(' ', '_') + "v1.40b.sqlite";
    ErrorLogFile = TemporaryDirectory + "Skillet Binder v1.40b.Log";
    RecipePrintFile = TemporaryDirectory + "Skillet Binder v1.40b.Htm";

    MakeSureDirectoryPathExists(DatabaseDirectory);
    MakeSureDirectoryPathExists(PicturesDirectory);
    MakeSureDirectoryPathExists(TemporaryDirectory);
    MakeSureDirectoryPathExists(BackupDirectory);

    OpenSystemDatabase();
    return 0;
}
