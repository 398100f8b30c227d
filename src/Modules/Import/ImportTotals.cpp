#include "Modules/Custom/Custom.h"
#include "Modules/Database/Database.h"
#include "Modules/Import/Import.h"
#include "Modules/Utility/Utility.h"

bool ImportFileReadCleanly(const ImportFileResult &r)
{
    return r.opened && r.stored + r.duplicates > 0 && r.failed == 0 && r.skipped == 0 && !r.damaged;
}

void ImportTotals::Add(const ImportFileResult &r)
{
    stored += r.stored;
    duplicates += r.duplicates;
    failed += r.failed;
    skipped += r.skipped;
    damagedFiles += r.damaged ? 1 : 0;
}

void ReportImportTotals(const ImportTotals &totals)
{
    const QString n = CountRecords("SELECT COUNT(Record) AS totalrecs FROM recipes");
    const QString counts = QString(" Stored %1, duplicates skipped %2, failed %3, damaged or untitled skipped %4.")
                               .arg(totals.stored)
                               .arg(totals.duplicates)
                               .arg(totals.failed)
                               .arg(totals.skipped);
    const QString level = totals.failed + totals.skipped + totals.damagedFiles > 0 ? "Warn" : "Info";
    const QString summary = "Finished importing " + n + " Recipes." + counts;
    SetInfoBarArea("Headings", level, summary, "");
    SetInfoBarArea("Recipes", "", n, "");
    StartRecipeListLoad();
    // The reload reports its SQL and shows a recipe; the summary comes back
    // after them, so the user sees what became of the files.
    WaitForRecipeListLoad();
    PostInfoBarReport(level, summary);
}
