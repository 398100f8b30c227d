#include "Modules/Import/Import.h"
#include "Toolkit/Text.h"
#include "Toolkit/TextCodec.h"

namespace {

// «** Exported from ...», with any run of blanks where the marker has one.
bool IsEndLine(QStringView line)
{
    if (!line.startsWith(u"**"))
        return false;
    qsizetype i = 2;
    for (QStringView word : {QStringView(u"Exported"), QStringView(u"from")}) {
        const qsizetype blanks = i;
        while (i < line.size() && line[i] == u' ')
            ++i;
        if (i == blanks || !line.sliced(i).startsWith(word))
            return false;
        i += word.size();
    }
    return true;
}

class NowYoureCookingReader {
public:
    NowYoureCookingReader(const ImportRecipeSink &store, ImportReadReport &report) : store(store), report(report) {}

    void Line(const QString &l, qsizetype lineNumber);
    void End();

private:
    void Begin(qsizetype lineNumber);
    void Drop();
    void Finish();

    const ImportRecipeSink &store;
    ImportReadReport &report;
    RecipeRecordType record;
    int stage = 0;
    bool blank = false;
    qsizetype startLine = 0;
};

void NowYoureCookingReader::Begin(qsizetype lineNumber)
{
    record = RecipeRecordType();
    blank = false;
    startLine = lineNumber;
    stage = 1;
}

// A recipe cut short by the next start line or the end of the file.
void NowYoureCookingReader::Drop()
{
    HandOverUnfinishedRecipe(record, startLine, store, report);
    stage = 0;
}

void NowYoureCookingReader::Finish()
{
    HandOverImportedRecipe(record, startLine, store, report);
    stage = 0;
}

void NowYoureCookingReader::Line(const QString &l, qsizetype lineNumber)
{
    if (l.startsWith(QLatin1String("@@@@@"))) {
        if (stage != 0)
            Drop();
        Begin(lineNumber);
        return;
    }
    if (stage == 0)
        return;
    // The end line closes the recipe wherever it stands, so a recipe
    // without a "Yield:" line is kept and does not swallow the next one.
    if (IsEndLine(l)) {
        Finish();
        return;
    }
    const QStringView t = TrimBlanks(l);
    switch (stage) {
    case 1:
        if (!t.isEmpty()) {
            record.Title = t.toString();
            stage = 2;
        }
        break;
    case 2:
        if (!t.isEmpty()) {
            record.Categories = JoinCategories(l);
            blank = false;
            stage = 3;
        }
        break;
    case 3:
        if (t.isEmpty()) {
            if (blank)
                stage = 4;
            else
                blank = true;
        } else {
            AppendFieldText(record.Ingredients, ImportNowYoureCookingIngredient(l));
            AppendFieldText(record.Ingredients, u"|");
        }
        break;
    case 4:
        if (l.startsWith(QLatin1String("Yield:"))) {
            record.Serves = FormatInteger(ParseInteger(l.mid(6)));
            stage = 5;
        } else {
            AppendFieldText(record.Instructions, ImportCRLFSpaceTrim(l));
            AppendFieldText(record.Instructions, u"\n");
        }
        break;
    default:
        break;
    }
}

void NowYoureCookingReader::End()
{
    if (stage != 0)
        Drop();
}

} // namespace

void ImportNowYoureCookingFile(TextLineReader &lines, const ImportRecipeSink &store, ImportReadReport &report)
{
    NowYoureCookingReader reader(store, report);
    ReadImportLines(lines, reader, report);
}
