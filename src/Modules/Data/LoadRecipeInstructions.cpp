#include "Modules/Custom/Custom.h"
#include "Modules/Data/Instructions.h"
#include "SkilletBinder_Constants.h"
#include "Toolkit/Dialogs.h"
#include "Toolkit/Files.h"
#include "Toolkit/Gadgets.h"

#include <QStringList>

void LoadRecipeInstructions()
{
    const QString file = ChooseFileToOpen("Load instructions from", QString(), "Text (*.txt)|*.txt", 0);
    if (file.isEmpty()) {
        SetInfoBarArea("Headings", "Info", "Nothing to do, user camcelled the file load process.", "");
        return;
    }
    const ObjectNumber handle = OpenFileToRead(NewObjectNumber, file);
    if (!handle) {
        SetInfoBarArea("Headings", "Error", "Selected instruction file was not able to be opened.",
                       "LoadRecipeInstructions()");
        return;
    }
    // Each line is decoded on its own (UTF-8 when valid, else Windows-1252).
    // The editor gets the lines in one go: blank leading lines are kept and
    // a long file is not laid out once per line.
    QStringList lines;
    while (!IsEndOfFile(handle))
        lines.append(ReadTextLine(handle));
    CloseFile(handle);
    SetGadgetText(InstructionsEdit, lines.join(u'\n'));
}
