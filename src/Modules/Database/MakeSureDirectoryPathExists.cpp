#include "Modules/Database/Database.h"

#include <QFile>

#include <filesystem>
#include <system_error>

void MakeSureDirectoryPathExists(const QString &path)
{
    if (path.isEmpty())
        return;
    std::error_code ignored; // a missing folder shows up when a file in it cannot be written
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(path).toStdString()), ignored);
}
