#include "Modules/Custom/Custom.h"
#include "Modules/Data/Instructions.h"
#include "Modules/Database/Database.h"
#include "SkilletBinder_Constants.h"
#include "Toolkit/Dialogs.h"
#include "Toolkit/Files.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Text.h"

#include <QStringList>

namespace {

void ReportNotLoaded(const QString &message)
{
    SetInfoBarArea("Headings", "Error", message, "LoadRecipeInstructions()");
}

// A character of the editor takes at most this many bytes of the file (a
// character of three UTF-8 bytes; a character beyond it is four bytes and
// two of the editor's), and a byte-order mark three more: a longer file
// cannot fit the instructions and is not read at all.
constexpr qint64 MostBytesPerCharacter = 3;

} // namespace

void LoadRecipeInstructions()
{
    const QString file = ChooseFileToOpen("Load instructions from", QString(), "Text (*.txt)|*.txt", 0);
    if (file.isEmpty()) {
        SetInfoBarArea("Headings", "Info", "Nothing to do, user camcelled the file load process.", "");
        return;
    }
    const ObjectNumber handle = OpenFileToRead(NewObjectNumber, file);
    if (!handle) {
        // A pipe, device or folder is refused at once, and why is said.
        const QString why = GetPathSize(file) != -1 ? WhyFileCannotBeRead(file) : QString();
        ReportNotLoaded(why.isEmpty() ? QString("Selected instruction file was not able to be opened.")
                                      : "Selected instruction file was not able to be opened: " + file + ". " +
                                            why + ".");
        return;
    }
    const auto tooLong = [&](const QString &size) {
        return "Selected instruction file was not loaded: " + file + ". It is " + size + ", longer than the " +
               FormatInteger(MaximumFieldLength) + " characters the instructions may hold.";
    };
    const qint64 size = GetFileLength(handle);
    const qint64 mostBytes = MaximumFieldLength * MostBytesPerCharacter + 3;
    if (size > mostBytes) {
        CloseFile(handle);
        ReportNotLoaded(tooLong(FormatInteger(size) + " bytes"));
        return;
    }
    // Each line is decoded on its own (UTF-8 when valid, else Windows-1252).
    // The editor gets the lines in one go: blank leading lines are kept and
    // a long file is not laid out once per line. A file that grows while it
    // is read is read no further than that (a character is at least a byte).
    QStringList lines;
    qint64 characters = -1;
    while (!IsEndOfFile(handle) && characters <= mostBytes) {
        lines.append(ReadTextLine(handle));
        characters += lines.last().size() + 1;
    }
    const bool whole = IsEndOfFile(handle);
    CloseFile(handle);
    const QString text = lines.join(u'\n');
    // Measured as Save measures it: blanks at either end are not stored.
    if (!whole || TrimSpaces(text).size() > MaximumFieldLength) {
        ReportNotLoaded(tooLong(whole ? FormatInteger(TrimSpaces(text).size()) + " characters"
                                      : "more than " + FormatInteger(mostBytes) + " bytes"));
        return;
    }
    SetGadgetText(InstructionsEdit, text);
}
