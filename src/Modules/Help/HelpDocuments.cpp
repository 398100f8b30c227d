#include "Modules/Help/Help.h"

#include <QFile>

namespace {

const char *const TopicKeys[] = {"SkilletBinder", "RecipeData",   "RecipeFind",    "RecipeSetup",
                                 "RecipeExport",  "RecipePrint",  "RecipeImportq", "RecipeTransfer"};

QString ReadDocument(const QString &name)
{
    QFile file(":/help/" + name + ".html");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

// The documents live in a library: its resources are registered by hand.
static void InitHelpResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(help);
        return true;
    }();
    Q_UNUSED(done);
}

QStringList HelpTopicKeys()
{
    QStringList keys;
    for (const char *key : TopicKeys)
        keys << QString::fromLatin1(key);
    return keys;
}

QString HelpDocument(const QString &topic)
{
    InitHelpResources();
    for (const char *key : TopicKeys)
        if (topic == QLatin1String(key))
            return ReadDocument(topic);
    return {};
}

QString AboutDocument()
{
    InitHelpResources();
    return ReadDocument("About");
}
